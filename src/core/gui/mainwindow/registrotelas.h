#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

// The screens of the other subsystems that the main window opens, registered by class name when the program
// starts (the main window cannot know them: they are built on the core). A screen opened modally must be a
// QDialog. Before showing some screens the main window sets their property "Tag", their caption and, found by
// object name, a label or tab page, as each button prescribes.
namespace core {

using FabricaTela = std::function<std::unique_ptr<QWidget>()>;

void registraTela(const QString &classe, FabricaTela fabrica);
// Removes every registration (tests).
void limpaRegistroTelas();
bool telaRegistrada(const QString &classe);
// The registered class names, sorted.
QStringList telasRegistradas();
// A new instance of the screen; nullptr when none is registered.
std::unique_ptr<QWidget> criaTela(const QString &classe);

} // namespace core
