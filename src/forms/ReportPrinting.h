#pragma once
#include "platform/report/PrinterDevice.h"

// The printer behind the application's print dialog, where the user picks a printer or printing
// to a file, or cancels.
platform::report::PrinterDevice dialogPrinter();
