#pragma once

// Whether a search dialog offers its search bar.
enum pgStyle {
    pgSingle = 0,     // pick list only
    pgWordSearch = 1, // pick list with the search bar
};
