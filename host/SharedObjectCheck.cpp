/*
 * Reads the whole file and checks that several parts lie within its size: the ELF header, the
 * program header table, the section header table and every segment's file range. It returns a
 * message for the first part that does not.
 */
#include "SharedObjectCheck.h"

#include <QFile>
#include <cstring>
#include <elf.h>
#include <link.h>

namespace {

constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

bool within(quint64 offset, quint64 length, quint64 size) {
    // Subtracting instead of adding cannot overflow: size 1000, offset 900, length 200 fails
    // because 200 > 100.
    return offset <= size && length <= size - offset;
}

} // namespace

QString sharedObjectDefect(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read (%1)").arg(file.errorString());
    const QByteArray data = file.readAll();
    const quint64 size = quint64(data.size());
    ElfW(Ehdr) header{};
    // The size test comes first, so a file shorter than the header is never compared or copied
    // past its end.
    if (size < sizeof header || std::memcmp(data.constData(), ELFMAG, SELFMAG) != 0)
        return QStringLiteral("it is not a shared library");
    std::memcpy(&header, data.constData(), sizeof header);
    // A library of another word size is refused by the loader before it maps anything.
    if (header.e_ident[EI_CLASS] != kNativeClass) return QString();

    const QString cutShort =
        QStringLiteral("the file is cut short or damaged: its headers point past its end");
    if (header.e_phentsize != sizeof(ElfW(Phdr)) ||
        !within(header.e_phoff, quint64(header.e_phnum) * sizeof(ElfW(Phdr)), size))
        return cutShort;
    // A zero section header offset means the file has no section table, so there is nothing to
    // check.
    if (header.e_shoff != 0 && !within(header.e_shoff, quint64(header.e_shnum) * header.e_shentsize, size))
        return cutShort;
    for (int i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment{};
        std::memcpy(&segment, data.constData() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (!within(segment.p_offset, segment.p_filesz, size)) return cutShort;
    }
    return QString();
}
