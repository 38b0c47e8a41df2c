#pragma once
#include "platform/report/Page.h"

#include <QObject>
#include <QString>
#include <vector>

namespace platform::report {

// The generated report: the pages every device paints. Pages arrive one by one while the report
// is generated, so a viewer can show the first ones before the last are made.
class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);

    int pageCount() const { return int(m_pages.size()); }
    // 0-based.
    const Page& page(int index) const { return m_pages.at(std::size_t(index)); }
    bool isFinished() const { return m_finished; }
    QString statusText() const { return m_statusText; }

    // Generator side.
    void clear();
    void addPage(Page page);
    void setStatusText(const QString& text);
    // Fills in the page count on every page and marks the document complete.
    void finish();

signals:
    void cleared();
    void pageAdded(int index);
    void statusChanged(const QString& text);
    // After the page count has been filled in: views repaint.
    void finished();

private:
    std::vector<Page> m_pages;
    QString m_statusText;
    bool m_finished = false;
};

} // namespace platform::report
