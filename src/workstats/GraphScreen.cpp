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
    const char* const all[5] = {panelName, names[0], names[1], names[2], names[3]};
    return StatParts::printButtons(all, this, std::move(run), [this] { BtnSetupClick(); }, [this] { BtnCloseClick(); });
}
