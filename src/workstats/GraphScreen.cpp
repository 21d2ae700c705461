#include "workstats/GraphScreen.h"
#include "common/ScreenPrint.h"
#include "common/Screens.h"
#include "platform/Dialogs.h"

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
