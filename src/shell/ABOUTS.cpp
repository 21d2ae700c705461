/*
 * Builds the about box: one label for each line of text, then the button that closes it, stacked
 * in a dialog that cannot be resized.
 */
#include "shell/ABOUTS.h"
#include "common/base/Screens.h"
#include "shell/LOGO.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

static const Screens::Registrar<TAboutBox> registrar(Screens::WindowKind::OwnWindow);

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("프로그램 정보"));
    auto* v = new QVBoxLayout(this);
    const QStringList lines = {
        TLOGOForm::productTitle(),
        QStringLiteral("Ver 2.0"),
        QStringLiteral("ⓒ ZOVEK. 모든 권리 보유."),
        QStringLiteral("시설물 관리를 위한 에너지, 설비작업, 공사, 자재, 장비이력, 가동시간, 도면 통합관리 프로그램"),
    };
    for (const QString& l : lines)
        v->addWidget(new QLabel(l, this));
    auto* close = new QPushButton(QStringLiteral("종료"), this);
    close->setObjectName(QStringLiteral("OKButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    v->addWidget(close);
    // Must stay last: sizeHint() measures the widgets already in the layout, so one added
    // afterwards would be squeezed.
    setFixedSize(sizeHint());
}
