#pragma once
#include "platform/core/FormatSettings.h"
#include "platform/core/WorkstationLocale.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/RowSnapshot.h"

#include <QDateTime>
#include <memory>
#include <optional>
#include <vector>

namespace platform::report {

class Document;
class Paginator;
class Report;
struct LayoutContext;

struct GenerationOptions {
    NumberSeparators separators = NumberSeparators::fromLocale(workstationLocale());
    FormatSettings formats = FormatSettings::process();
    // The time the print-time variables show; the start of the generation when not given.
    std::optional<QDateTime> printTime;
};

// Generates a report definition into a Document, page by page. Run it whole (generateAll), or in
// slices from the event loop (generateNext) so that the first pages show while the rest is made.
// The report and its pipelines must outlive the generator and stay untouched while it runs.
class Generator {
public:
    Generator(Report& report, Document& document, GenerationOptions options = {});
    ~Generator();

    // Runs the before-print event and clears the document on its first call, then works until
    // maxPages more pages are in the document or the report is complete. Returns isFinished().
    bool generateNext(int maxPages);
    void generateAll();
    bool isFinished() const { return m_phase == Phase::Done; }

private:
    enum class Phase { NotStarted, Rows, Done };

    void start();
    void printRow();
    void finishReport();
    // The outermost group whose break field changed with the current row, or groups().size().
    std::size_t firstBrokenGroup() const;
    void rememberGroupValues();
    void printGroupHeaders(std::size_t fromGroup);
    void printGroupFooters(std::size_t downToGroup);

    Report& m_report;
    Document& m_document;
    GenerationOptions m_options;
    std::unique_ptr<LayoutContext> m_context;
    std::unique_ptr<Paginator> m_paginator;
    RowSnapshot m_lastRow;
    std::vector<QVariant> m_groupValues;
    bool m_printedRows = false;
    Phase m_phase = Phase::NotStarted;
};

} // namespace platform::report
