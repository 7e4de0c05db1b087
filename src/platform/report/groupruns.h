#pragma once

#include "layout.h"

#include "platform/data/value.h"

#include <algorithm>
#include <vector>

namespace platform::data {
class Dataset;
} // namespace platform::data

// Where the group runs of a body's rows begin and end (an internal part of the report engine).
namespace platform::report {

// Value::compare(a, b) == 0, without its conversions for two values of one kind: the engine's equality of break
// values, subreport links and rows kept together.
inline bool sameValue(const platform::data::Value &a, const platform::data::Value &b)
{
    if (a.kind() == b.kind() && a.kind() != platform::data::Value::Kind::Float)
        return a == b;
    return platform::data::Value::compare(a, b) == 0;
}

class GroupRuns
{
public:
    explicit GroupRuns(qsizetype groups = 0)
        : m_opened(std::size_t(groups), false)
    {
    }

    // The break level of each of `rows` (visible rows of `dataset`, in print order) for the layout's groups.
    void findBreaks(const platform::data::Dataset &dataset, const QList<Group> &groups, const std::vector<int> &rows);

    // The first group level that breaks between the rows at index - 1 and index, groupCount at most.
    int breakLevel(int index, int groupCount) const
    {
        return groupCount == 0 ? 0 : std::min(m_levels[std::size_t(index)], groupCount);
    }

    // The end of the run of a group level that starts at index.
    int runEnd(int level, int index, int end, int groupCount) const;

    // Whether a group level has printed a header before.
    bool opened(int level) const { return m_opened[std::size_t(level)]; }
    void open(int level) { m_opened[std::size_t(level)] = true; }

private:
    // Per index of rows: the first group level whose break value differs from the row before (from 1 on).
    std::vector<int> m_levels;
    std::vector<bool> m_opened;
};

} // namespace platform::report
