#pragma once

#include "platform/ui/gui/messageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// For its lifetime the program's real message boxes are shown, and the user presses Enter on each one that opens:
// a question is answered with the button it preselects.
class EnterNasCaixas
{
public:
    EnterNasCaixas()
        : m_escopo(m_caixas)
    {
        m_relogio.setInterval(20);
        QObject::connect(&m_relogio, &QTimer::timeout, [this] {
            if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                vistas << caixa->text();
                QTest::keyClick(caixa, Qt::Key_Return);
            }
        });
        m_relogio.start();
    }

    QStringList vistas;

private:
    platform::ui::QtDialogs m_caixas;
    platform::ui::ScopedDialogs m_escopo;
    QTimer m_relogio;
};
