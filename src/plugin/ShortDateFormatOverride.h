#pragma once
#include <QString>

// Sets the process's short date format for as long as it lives, then puts back the one it found.
// The process keeps its own copy of the text, so nothing refers into the library once it is gone.
class ShortDateFormatOverride {
public:
    explicit ShortDateFormatOverride(const QString& format);
    ~ShortDateFormatOverride();
    ShortDateFormatOverride(const ShortDateFormatOverride&) = delete;
    ShortDateFormatOverride& operator=(const ShortDateFormatOverride&) = delete;

private:
    QString m_previous;
};
