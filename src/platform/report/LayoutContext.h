#pragma once
#include "platform/core/FormatSettings.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/TextMetrics.h"

#include <utility>
#include <vector>

namespace platform::report {

// What elements need while they are laid out: metrics, formats, the print time and the data.
struct LayoutContext {
    TextMetrics metrics;
    NumberSeparators separators;
    FormatSettings formats;
    double printTime = 0; // days, as the host counts them
    // Pipelines whose elements read a copy of a row instead of the pipeline's current one: a
    // group footer shows the group's last row while the master has moved to the next group, a
    // summary its pipeline's last row once the pipeline is past it. The latest entry for a
    // pipeline wins; a null copy means the live row.
    std::vector<std::pair<const DataPipeline*, const FieldSource*>> rowOverrides;

    const FieldSource& source(const DataPipeline& pipeline) const {
        for (auto it = rowOverrides.rbegin(); it != rowOverrides.rend(); ++it)
            if (it->first == &pipeline) return it->second ? *it->second : pipeline;
        return pipeline;
    }
};

// For its lifetime, the pipeline's elements read `row` (the live row when null).
class RowOverride {
public:
    RowOverride(LayoutContext& context, const DataPipeline& pipeline, const FieldSource* row)
        : m_context(context) {
        m_context.rowOverrides.emplace_back(&pipeline, row);
    }
    ~RowOverride() { m_context.rowOverrides.pop_back(); }
    RowOverride(const RowOverride&) = delete;
    RowOverride& operator=(const RowOverride&) = delete;

private:
    LayoutContext& m_context;
};

} // namespace platform::report
