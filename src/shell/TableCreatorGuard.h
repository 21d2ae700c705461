#pragma once
#include "core/TableCreators.h"

#include <QString>

// The database menu's table creators as the main window runs them: an item that an
// administrator login enables (the database or the logo-text login) drops its existing table
// only while that login's pass holds; a missing table and the other items are created as the
// menu offers them. A refused item asks nothing and drops nothing (outcome Declined).
CreatorResult GuardedRunTableCreator(const Schema::CreatorItem& item);
// By item name ("Eqjob_Table") or table; true when it ran and the table exists afterwards.
// Unknown names and refused items run nothing and give false.
bool GuardedTableCreator(const QString& itemOrTable);
// "전체 테이블 생성": drops and makes anew every table only while the database administrator's
// pass holds; without it the run creates the missing tables and skips the existing ones without
// a question. True when every table exists afterwards.
bool GuardedCreateAllTables();
