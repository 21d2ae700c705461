#pragma once
#include "common/registration/RegistrationScreen.h"

class QCheckBox;
class StampImage;

// The drawing module's two registers, one class configured twice: the equipment locations
// (TF_DRW_IMG), which show beside their inputs the layout drawing stored under the same code,
// and the equipment rated data (TF_DRW_STD), whose print can add a quantity subtotal per
// sorted value. Codes are typed, never proposed; they stand apart from the equipment register.
class DrawingRegister : public RegistrationScreen {
    Q_OBJECT
public:
    enum Kind { Locations, RatedData };
    explicit DrawingRegister(Kind kind);

    Kind kind() const { return m_kind; }
    void ProposeNextCode() override {}
    ListSpec listSpec(bool excel) const override;

    // The code lookup of the register tab (slot 0 of the screen's lookup dialog).
    void CodeLookupClick();
    // Locations: "그림넣기" shows a chosen picture file as a preview only.
    void ImageBtn1Click();
    // Locations: the drawing of exactly the code in the code edit, or none.
    void ShowDrawing();
    const QImage& drawing() const;

private:
    void buildDrawingPanel();
    void buildGroupChoice();

    Kind m_kind;
    StampImage* m_image = nullptr;
    QCheckBox* m_group = nullptr;
};

// The equipment locations of the drawing module.
class TFDW6011_F : public DrawingRegister {
    Q_OBJECT
public:
    TFDW6011_F() : DrawingRegister(Locations) {}
};

// The equipment rated data of the drawing module.
class TFDW6012_F : public DrawingRegister {
    Q_OBJECT
public:
    TFDW6012_F() : DrawingRegister(RatedData) {}
};
