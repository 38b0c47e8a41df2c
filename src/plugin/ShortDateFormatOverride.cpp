/*
 * The constructor installs the given short date format process-wide and keeps the format it
 * displaced; the destructor installs that one again, leaving every other setting as the process
 * has it.
 */
#include "plugin/ShortDateFormatOverride.h"

#include "platform/core/FormatSettings.h"

namespace {

QString replaceShortDateFormat(const QString& format) {
    platform::FormatSettings settings = platform::FormatSettings::process();
    settings.shortDateFormat = format;
    return platform::FormatSettings::replaceProcess(settings).shortDateFormat;
}

} // namespace

ShortDateFormatOverride::ShortDateFormatOverride(const QString& format)
    : m_previous(replaceShortDateFormat(format)) {}

ShortDateFormatOverride::~ShortDateFormatOverride() {
    replaceShortDateFormat(m_previous);
}
