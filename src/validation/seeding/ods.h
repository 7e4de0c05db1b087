#pragma once

#include <vector>

namespace validation::seeding {

// A target of the 2030 Agenda: the number of its goal (1 to 17) and its text.
struct MetaOds
{
    int objetivo;
    const char *texto;
};

// The goals' names, goal 1 first.
const std::vector<const char *> &objetivosOds();
// The targets in the Agenda's order; their numbers run from 101 on.
const std::vector<MetaOds> &metasOds();

} // namespace validation::seeding
