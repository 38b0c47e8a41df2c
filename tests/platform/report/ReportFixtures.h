#pragma once
// Small report definitions and readers of generated pages shared by the report tests.
#include "platform/report/Document.h"
#include "platform/report/Generator.h"
#include "platform/report/Label.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/Report.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

namespace report_test {

using namespace platform::report;

// What a pipeline throws when the data under it fails.
struct RowReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Rows in memory of which one cannot be read, as when the connection drops in the middle of a
// report: reading a field of that row throws RowReadError.
class FailingPipeline : public MemoryPipeline {
public:
    using MemoryPipeline::MemoryPipeline;

    // 1-based; 0 reads every row.
    void failAtRow(int row) { m_failingRow = row; }
    static QString failureText() { return QStringLiteral("ORA-03113: end-of-file on communication channel"); }

    QVariant value(const QString& name) const override {
        if (m_row == m_failingRow) throw RowReadError(failureText().toStdString());
        return MemoryPipeline::value(name);
    }
    void first() override {
        m_row = 1;
        MemoryPipeline::first();
    }
    void next() override {
        ++m_row;
        MemoryPipeline::next();
    }

private:
    int m_row = 1;
    int m_failingRow = 0;
};

inline GenerationOptions commaDecimal() {
    GenerationOptions options;
    options.separators = {u',', u'.'};
    options.printTime = QDateTime(QDate(2024, 3, 7), QTime(14, 5));
    return options;
}

inline QStringList textsOf(const Page& page) {
    QStringList texts;
    for (const DrawItem& item : page.items)
        if (const auto* run = std::get_if<TextRun>(&item)) texts << run->text;
    return texts;
}

inline std::optional<TextRun> findText(const Page& page, const QString& text) {
    for (const DrawItem& item : page.items)
        if (const auto* run = std::get_if<TextRun>(&item); run && run->text == text) return *run;
    return std::nullopt;
}

inline Label& addLabel(Container& band, const QString& caption, double top, double left = 0,
                       double width = 40, double height = 4) {
    Label& label = band.add<Label>(caption);
    label.setGeometry(left, top, width, height);
    return label;
}

// A page 100 mm high with 10 mm margins, a 10 mm header and a 5 mm footer: 65 mm of body.
inline void useSmallPage(Report& report) {
    report.pageSettings().paperSizeMm = {100, 100};
    report.pageSettings().marginsMm = {10, 10, 10, 10};
    report.pageHeader().setHeight(10);
    addLabel(report.pageHeader(), QStringLiteral("HEADER"), 0);
    report.pageFooter().setHeight(5);
    addLabel(report.pageFooter(), QStringLiteral("FOOTER"), 0);
}

inline std::unique_ptr<Document> generate(Report& report, const GenerationOptions& options = commaDecimal()) {
    auto document = std::make_unique<Document>();
    Generator(report, *document, options).generateAll();
    return document;
}

} // namespace report_test
