#pragma once
// The uploaders of the materials store: items, unit prices per supplier, movements and stock.
#include "import/UploaderScreen.h"

namespace Upload {
const UploaderDecl& itemDecl();
const UploaderDecl& priceDecl();
const UploaderDecl& movementDecl();
const UploaderDecl& stockDecl();
} // namespace Upload

class TRsuItem_F : public UploaderScreen {
    Q_OBJECT
public:
    TRsuItem_F() : UploaderScreen(Upload::itemDecl()) {}
};

class TPrice_F : public UploaderScreen {
    Q_OBJECT
public:
    TPrice_F() : UploaderScreen(Upload::priceDecl()) {}
};

// Movements are written as they are: the stock is loaded by the stock uploader, not moved here.
class TRsuInt_F : public UploaderScreen {
    Q_OBJECT
public:
    TRsuInt_F() : UploaderScreen(Upload::movementDecl()) {}
};

class TStock_F : public UploaderScreen {
    Q_OBJECT
public:
    TStock_F() : UploaderScreen(Upload::stockDecl()) {}
};
