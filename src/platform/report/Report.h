#pragma once
#include "platform/report/Band.h"
#include "platform/report/Group.h"
#include "platform/report/PageSettings.h"

#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace platform::report {

class DataPipeline;

// A banded report definition: page settings, bands, groups over the master pipeline's rows, and
// the before-print event where the form fills captions and pictures before every generation.
class Report {
public:
    PageSettings& pageSettings() { return m_pageSettings; }
    const PageSettings& pageSettings() const { return m_pageSettings; }

    Band& title() { return m_title; }
    Band& pageHeader() { return m_pageHeader; }
    Band& detail() { return m_detail; }
    Band& summary() { return m_summary; }
    Band& pageFooter() { return m_pageFooter; }
    const Band& title() const { return m_title; }
    const Band& pageHeader() const { return m_pageHeader; }
    const Band& detail() const { return m_detail; }
    const Band& summary() const { return m_summary; }
    const Band& pageFooter() const { return m_pageFooter; }

    // Groups nest in the order they are added: the first is the outermost.
    Group& addGroup(const QString& breakField) {
        return *m_groups.emplace_back(std::make_unique<Group>(breakField));
    }
    const std::vector<std::unique_ptr<Group>>& groups() const { return m_groups; }

    // The rows that drive the detail band; without one the detail band never prints.
    void setPipeline(DataPipeline* pipeline) { m_pipeline = pipeline; }
    DataPipeline* pipeline() const { return m_pipeline; }

    void setBeforePrint(std::function<void(Report&)> handler) { m_beforePrint = std::move(handler); }
    void runBeforePrint() {
        if (m_beforePrint) m_beforePrint(*this);
    }

    // What opening a linked line of the report (see SubReport::setDetailLink) does, with the line's
    // key; a report without a handler has no line that opens.
    void setLinkHandler(std::function<void(const QVariant& key)> handler) {
        m_linkHandler = std::move(handler);
    }
    const std::function<void(const QVariant& key)>& linkHandler() const { return m_linkHandler; }

    QString jobName() const { return m_jobName; }
    void setJobName(const QString& name) { m_jobName = name; }

private:
    PageSettings m_pageSettings;
    Band m_title;
    Band m_pageHeader;
    Band m_detail;
    Band m_summary;
    Band m_pageFooter;
    std::vector<std::unique_ptr<Group>> m_groups;
    DataPipeline* m_pipeline = nullptr;
    std::function<void(Report&)> m_beforePrint;
    std::function<void(const QVariant&)> m_linkHandler;
    QString m_jobName = QStringLiteral("Report");
};

} // namespace platform::report
