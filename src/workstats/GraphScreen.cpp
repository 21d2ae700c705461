#include "workstats/GraphScreen.h"
#include "common/ScreenPrint.h"
#include "common/Screens.h"
#include "platform/Dialogs.h"

#include "workstats/StatScreenParts.h"

#include <QHBoxLayout>
#include <QPrinter>

GraphScreen::GraphScreen() = default;

GraphScreen::~GraphScreen() = default;

void GraphScreen::PRNBtnClick() { PrintFormImage(this); }

void GraphScreen::Btn_FilePrtClick() { SaveScreenImage(this); }

void GraphScreen::BtnSetupClick() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    Dialogs::printSetup(m_printer.get());
}

void GraphScreen::BtnCloseClick() { Screens::closeScreen(this); }

QWidget* GraphScreen::printButtons(const char* panelName, const char* const (&names)[4],
                                   std::function<void(ListOutputMode)> run) {
    using namespace StatParts;
    auto* buttons = panel(panelName);
    auto* b = new QHBoxLayout(buttons);
    b->addWidget(button(names[0], QStringLiteral("인쇄"), {}, this, [run] { run(ListOutputMode::Print); }));
    b->addWidget(button(names[1], QStringLiteral("미리보기"), {}, this, [run] { run(ListOutputMode::Preview); }));
    b->addWidget(button(names[2], QStringLiteral("셋업"), {}, this, &GraphScreen::BtnSetupClick));
    b->addWidget(button(names[3], QStringLiteral("종료"), {}, this, &GraphScreen::BtnCloseClick));
    return buttons;
}
