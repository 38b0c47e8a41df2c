#pragma once

namespace platform::xlsx {

// Day counts (days since 1899-12-30, time as the fraction) as a workbook stores date-times. The
// workbook format counts a 29 February 1900 that never was, so the days of January and February
// 1900 are one lower there; every other day keeps its count.
double workbookSerial(double days);

} // namespace platform::xlsx
