#pragma once
#include <QString>

// Looks at a shared library's file before it is loaded. The system loader maps the parts a library's
// headers name and touches them; a file cut short (an interrupted copy) makes it read beyond the end
// and kills the process instead of failing. Returns why the file cannot be loaded, or an empty string
// when its parts lie within it (the loader then checks the rest and says what it finds).
QString sharedObjectDefect(const QString& path);
