#pragma once
#include "platform/report/TextSearch.h"

#include <QString>

#include <optional>

namespace platform::report {
class ReportViewer;
}

// Looking for a text in the pages of a preview: the first search of a text starts on the page
// shown, each further one goes on after the last match; a match is marked and shown.
class PreviewSearch {
public:
    explicit PreviewSearch(platform::report::ReportViewer& viewer) : m_viewer(viewer) {}

    // False, with the mark taken away, when no run from there on holds the text; the next
    // search then starts on the page shown again.
    bool findNext(const QString& text);

private:
    platform::report::ReportViewer& m_viewer;
    QString m_text;
    std::optional<platform::report::TextMatch> m_last;
};
