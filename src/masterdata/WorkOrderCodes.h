#pragma once
#include <QString>

// The master codes that work orders need: every work-order list joins the departments, work
// types and unprocessed reasons by code, so deleting a code that orders hold hides those orders.
namespace WorkOrderCodes {

// A placeholder row: a code new orders carry until they are processed ("PART-0", "EQJOB-0",
// "DLY-0"), or the reason "0" of a completed order.
bool isPlaceholder(const QString& column, const QString& code);

// Before a master deletes `code` of its code column (PART_CD, EQJOB_CD, DLY_CODE): a
// placeholder or a code that work orders hold is kept, with a box. True when the delete may go on.
bool mayDelete(const QString& column, const QString& code);

} // namespace WorkOrderCodes
