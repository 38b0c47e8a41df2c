/*
 * Turns a report definition into a Document. start runs the before-print event, clears the
 * document, builds the layout context and paginator, and places the title. Each pass of the loop
 * then prints one master row: footers and headers around a group break, then the detail band. When
 * the pipeline ends, finishReport closes the open groups, places the summary and finishes the
 * paginator and document. Breaks compare each group's break field with the value remembered from
 * the previous row, and footers read a snapshot of that row.
 */
#include "platform/report/Generator.h"

#include "platform/core/DateTime.h"
#include "platform/report/Document.h"
#include "platform/report/LayoutContext.h"
#include "platform/report/Paginator.h"
#include "platform/report/Report.h"

#include <climits>

namespace platform::report {

Generator::Generator(Report& report, Document& document, GenerationOptions options)
    : m_report(report), m_document(document), m_options(std::move(options)) {}

Generator::~Generator() = default;

void Generator::generateAll() {
    generateNext(INT_MAX);
}

bool Generator::generateNext(int maxPages) {
    if (m_phase == Phase::NotStarted) start();
    // Counted in long long so that adding INT_MAX from generateAll to the pages made cannot
    // overflow. A slice ends once that many more pages have been closed.
    const long long target = (long long)m_paginator->pagesMade() + maxPages;
    while (m_phase != Phase::Done && m_paginator->pagesMade() < target) {
        DataPipeline* pipeline = m_report.pipeline();
        // A report without a pipeline goes straight to finishReport, so it prints only the title
        // and the summary.
        if (pipeline && !pipeline->eof())
            printRow();
        else
            finishReport();
    }
    return isFinished();
}

void Generator::start() {
    m_report.runBeforePrint();
    m_document.clear();
    m_context = std::make_unique<LayoutContext>();
    m_context->separators = m_options.separators;
    m_context->formats = m_options.formats;
    m_context->printTime =
        DateTime::fromQDateTime(m_options.printTime.value_or(QDateTime::currentDateTime()));
    if (DataPipeline* pipeline = m_report.pipeline()) pipeline->first();
    m_paginator = std::make_unique<Paginator>(m_report, *m_context, m_document);
    m_paginator->place(m_report.title());
    m_phase = Phase::Rows;
}

void Generator::printRow() {
    const auto& groups = m_report.groups();
    if (!m_printedRows) {
        printGroupHeaders(0);
    } else if (const std::size_t broken = firstBrokenGroup(); broken < groups.size()) {
        printGroupFooters(broken);
        printGroupHeaders(broken);
    }
    rememberGroupValues();
    m_paginator->place(m_report.detail());
    m_printedRows = true;
    // Taken after the detail band and before next(), so the snapshot holds the row just printed
    // for the footers placed when a following row breaks.
    if (!groups.empty()) m_lastRow.capture(*m_report.pipeline());
    m_report.pipeline()->next();
}

void Generator::finishReport() {
    // With no row printed no group header was placed, so no footer is placed either.
    if (m_printedRows) printGroupFooters(0);
    m_paginator->place(m_report.summary());
    m_paginator->finish();
    m_document.setStatusText(QString());
    m_document.finish();
    m_phase = Phase::Done;
}

std::size_t Generator::firstBrokenGroup() const {
    const auto& groups = m_report.groups();
    const DataPipeline& pipeline = *m_report.pipeline();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const QString& field = groups[i]->breakField();
        if (pipeline.hasField(field) && pipeline.value(field) != m_groupValues[i]) return i;
    }
    return groups.size();
}

void Generator::rememberGroupValues() {
    const auto& groups = m_report.groups();
    // Resizing first keeps the vector as long as the group list before it is indexed.
    m_groupValues.resize(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i)
        m_groupValues[i] = m_report.pipeline()->value(groups[i]->breakField());
}

void Generator::printGroupHeaders(std::size_t fromGroup) {
    const auto& groups = m_report.groups();
    for (std::size_t i = fromGroup; i < groups.size(); ++i)
        m_paginator->place(groups[i]->header());
}

void Generator::printGroupFooters(std::size_t downToGroup) {
    // Footers belong to the rows before the break: they read the copy of the group's last row.
    const RowOverride lastRow(*m_context, *m_report.pipeline(), &m_lastRow);
    const auto& groups = m_report.groups();
    // Writing i-- > downToGroup walks from the last group down to downToGroup inclusive, without
    // an unsigned wrap when downToGroup is zero.
    for (std::size_t i = groups.size(); i-- > downToGroup;)
        m_paginator->place(groups[i]->footer());
}

} // namespace platform::report
