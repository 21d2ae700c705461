#pragma once
#include "workstats/WorkYearGraph.h"

// The A/S counts of two years per work type: the table, the graph with its memos behind each
// count, the Excel fill, the screen print and picture, and the graph print (report form
// TFEM50331_F), which prints only when the print tab's conditions find A/S rows.
class TFEM5033_F : public WorkYearGraph {
    Q_OBJECT
public:
    TFEM5033_F();

protected:
    bool printHasRows() const override;
};
