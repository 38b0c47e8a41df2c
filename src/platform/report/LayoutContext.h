#pragma once
#include "platform/core/FormatSettings.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/TextMetrics.h"

namespace platform::report {

// What elements need while they are laid out: metrics, formats, the print time and the data.
struct LayoutContext {
    TextMetrics metrics;
    NumberSeparators separators;
    FormatSettings formats;
    double printTime = 0; // days, as the host counts them
    // While a group footer prints, the master pipeline has already moved to the next group's
    // first row; its elements read the copy of the group's last row instead.
    const DataPipeline* master = nullptr;
    const FieldSource* masterStandIn = nullptr;

    const FieldSource& source(const DataPipeline& pipeline) const {
        return (&pipeline == master && masterStandIn) ? *masterStandIn : pipeline;
    }
};

} // namespace platform::report
