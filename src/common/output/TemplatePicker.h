#pragma once
#include "platform/Excel.h"

#include <QString>
#include <optional>

class QWidget;

// The template picker: a template fill first lets the user choose a stored template in the
// template store (TECLFILE_F, shown modally). Opening a template there writes it into the
// store's folder and ends the picker with that path instead of opening it.
namespace TemplatePicker {

// Shows the template store modally; the path of the template written for the fill, or nothing
// when the store was closed without opening one (the fill then stops).
std::optional<QString> PickTemplate(QWidget* owner = nullptr);

// Picks a template and fills a copy of it in ZkExcel/, which is then opened. False when no
// template was picked (nothing written, no box), or after a box when the template could not be
// filled. The filled copy's path in *written.
bool FillPickedTemplate(QWidget* owner, const QString& stem, const Excel::TemplateFill& fill,
                        QString* written = nullptr);

// For the template store: true while a fill waits for a template, and how it hands one over.
bool picking();
void hand(const QString& path);

} // namespace TemplatePicker
