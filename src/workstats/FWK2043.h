#pragma once
#include "workstats/WorkYearGraph.h"

// Work counts per work type of two years, as a table, a graph, a template fill and the graph
// report of the form TFWK20431_F.
class TFWK2043_F : public WorkYearGraph {
    Q_OBJECT
public:
    TFWK2043_F();
};
