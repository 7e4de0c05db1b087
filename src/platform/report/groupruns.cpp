/*
 * Finds where the printed rows change group: findBreaks stores for each row the outermost level
 * that differs from the row before, and runEnd walks those levels to the end of a run, so with
 * groups it must come after findBreaks.
 */
#include "groupruns.h"

#include "platform/data/dataset.h"

namespace platform::report {

using platform::data::Dataset;
using platform::data::Field;

namespace {

// The first group level whose break value differs between two rows; the number of levels when none does.
int firstBreak(const Dataset &dataset, const std::vector<const Field *> &breaks, int previousRow, int row)
{
    for (std::size_t level = 0; level < breaks.size(); ++level) {
        const auto column = std::size_t(breaks[level]->column());
        if (!sameValue(dataset.visibleRecord(previousRow).values[column], dataset.visibleRecord(row).values[column]))
            return int(level);
    }
    return int(breaks.size());
}

} // namespace

void GroupRuns::findBreaks(const Dataset &dataset, const QList<Group> &groups, const std::vector<int> &rows)
{
    std::vector<const Field *> breaks;
    for (const Group &group : groups)
        breaks.push_back(&dataset.fieldByName(group.field));
    if (breaks.empty())
        return;
    // The first row has none before it and stays at 0.
    m_levels.assign(rows.size(), 0);
    for (std::size_t i = 1; i < rows.size(); ++i)
        m_levels[i] = firstBreak(dataset, breaks, rows[i - 1], rows[i]);
}

// With levels 0, 2, 1 and two groups, the level 1 run from index 0 ends at 2.
int GroupRuns::runEnd(int level, int index, int end, int groupCount) const
{
    int result = index + 1;
    while (result < end && breakLevel(result, groupCount) > level)
        ++result;
    return result;
}

} // namespace platform::report
