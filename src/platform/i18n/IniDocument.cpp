/*
 * Parses INI text line by line into sections, each a map of keys to values, and reads it back by
 * section and key. load decodes a file as UTF-8 after dropping a leading byte-order mark.
 */
#include "platform/i18n/IniDocument.h"

#include <QFile>
#include <QStringTokenizer>

namespace platform::i18n {

IniDocument IniDocument::parse(const QString& text) {
    IniDocument doc;
    QHash<QString, QString>* current = nullptr; // lines before the first section belong nowhere
    for (QStringView raw : QStringTokenizer(text, u'\n')) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // current is reset right after each insert into m_sections, so a rehash of the outer
            // hash never leaves it pointing at a moved table.
            current = &doc.m_sections[line.mid(1, line.size() - 2).trimmed().toString()];
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // A line with no '=', or starting with '=', has no key and is dropped, as are pairs before
        // the first header.
        if (!current || eq <= 0) continue;
        current->insert(line.left(eq).trimmed().toString(), line.mid(eq + 1).trimmed().toString());
    }
    return doc;
}

std::optional<IniDocument> IniDocument::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    return parse(QString::fromUtf8(bytes));
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    const auto s = m_sections.constFind(section);
    if (s == m_sections.cend()) return std::nullopt;
    const auto v = s->constFind(key);
    if (v == s->cend()) return std::nullopt;
    return *v;
}

} // namespace platform::i18n
