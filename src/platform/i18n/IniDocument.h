#pragma once
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace platform::i18n {

// A minimal reader of INI text: "[Section]" lines open sections, "key=value" lines fill them,
// blank lines and lines starting with ';' or '#' are skipped. Keys and values are trimmed and
// taken literally: no escapes, quotes or lists. A key repeated in a section keeps its last value;
// a section repeated continues the first.
class IniDocument {
public:
    static IniDocument parse(const QString& text);
    // Reads a UTF-8 file (a byte-order mark is allowed); nothing when it cannot be read.
    static std::optional<IniDocument> load(const QString& path);

    bool hasSection(const QString& section) const { return m_sections.contains(section); }
    std::optional<QString> value(const QString& section, const QString& key) const;
    QHash<QString, QString> section(const QString& section) const { return m_sections.value(section); }

private:
    QHash<QString, QHash<QString, QString>> m_sections;
};

} // namespace platform::i18n
