#pragma once

#include "reports/infra/escopo.h"

#include <QGroupBox>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace controls {
class RadioGroup;
}

namespace core {
class Tdm;
}

namespace reports::analysis {

// The "..." button of a look-up, outside the focus chain.
QToolButton *searchButton(QWidget *parent, const QString &name);

// "Consolidado ou filtrar Entidade/Grupo": the scope choice, the entity box with its look-up and name, the group
// box with its look-up and description; each box shown with its choice. In multi-entity mode it opens on the
// entity chosen in the main window.
class PainelEscopo : public QGroupBox
{
    Q_OBJECT

public:
    PainelEscopo(core::Tdm &dm, QWidget *parent);

    int indice() const;
    infra::Escopo escopo() const { return infra::Escopo(indice()); }
    QString entidade() const;
    QString grupo() const;
    // The scope check of the analytical reports, with its message (titled `tituloAviso`).
    bool permitido() const;
    QString tituloAviso;
    // The main window's entity in multi-entity mode.
    void iniciaComEntidadeSelecionada();

    controls::RadioGroup *REntidade = nullptr;
    QLineEdit *editempresa = nullptr;
    QLabel *lblEmpresa = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QLineEdit *edgrupo = nullptr;
    QLabel *lblGrupo = nullptr;
    QToolButton *spGrupo = nullptr;

    void REntidadeClick();
    void SpeedButton5Click();
    void spGrupoClick();
    void editempresaExit();
    void edgrupoExit();

private:
    bool eventFilter(QObject *watched, QEvent *event) override;

    core::Tdm &m_dm;
    QWidget *m_painelEmpresa = nullptr;
    QWidget *m_painelGrupo = nullptr;
};

// The generic look-up of a fund-source table over the session's rows: on OK the chosen code goes into the box.
void pesquisaFonte(QWidget *parent, core::Tdm &dm, QLineEdit *edit, const QString &tabela, const QString &campo,
    const QString &coluna);
// On leaving the box with a code that its table does not hold, the look-up runs.
void verificaAoSair(
    core::Tdm &dm, QLineEdit *edit, const QString &tabela, const QString &coluna, std::function<void()> pesquisa);

// Digits and Backspace only; Enter and Down move to the next control, Up to the previous.
void somenteDigitos(QLineEdit *edit);
void navegacaoPorTeclas(QWidget *widget);

} // namespace reports::analysis
