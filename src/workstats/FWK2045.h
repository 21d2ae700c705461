#pragma once
#include "workstats/WorkYearGraph.h"

// Elapsed hours per work type of two years: the twin of the counts graph, summing REQ_DT taken
// as whole hours; its grid has no drill-down. Report form TFWK20451_F.
class TFWK2045_F : public WorkYearGraph {
    Q_OBJECT
public:
    TFWK2045_F();
};
