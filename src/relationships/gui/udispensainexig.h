#pragma once

#include "relationships/dispensainexig.h"

#include <QDialog>
#include <QHash>
#include <QSet>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace controls {
class TAkDBDateEdit;
}

namespace core {
class Tdm;
}

namespace relationships {

// The pickers of the waiver register: a searchable list of suppliers, products or agreements.
class TFrmPesquisaDispensa : public QDialog
{
    Q_OBJECT

public:
    TFrmPesquisaDispensa(core::Tdm &central, WaiverPicker::Tipo tipo, QWidget *parent = nullptr);
    ~TFrmPesquisaDispensa() override;

    QLineEdit *EdPesquisa = nullptr;
    QTableView *Grid = nullptr;
    // The chosen value after OK; empty when the list was empty.
    QString valor() const { return m_pesquisa.valor(); }

private:
    void carrega();

    WaiverPicker m_pesquisa;
    WaiverPicker::Tipo m_tipo;
};

// "Opções de Certidão": the certificate type; empty when none was chosen.
class TFrmPesCert : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmPesCert(QWidget *parent = nullptr);
    QComboBox *CbTipo = nullptr;
    QString valor() const;
};

// "Dispensas / Inexigibilidades de Licitações": the waivers with their items, participants and certificates.
class TFrmDispensaInexig : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmDispensaInexig(core::Tdm &central, QWidget *parent = nullptr);
    ~TFrmDispensaInexig() override;

    ProcurementWaivers &registro() { return m_registro; }

    QPushButton *BtnAlterar = nullptr;
    QPushButton *BtnIncluir = nullptr;
    QPushButton *BtnExcluir = nullptr;
    QPushButton *BtnConfirmar = nullptr;
    QPushButton *BtnFechar = nullptr;
    QTabWidget *Paginas = nullptr;
    QComboBox *CbModalidade = nullptr;
    QComboBox *CbTipoFundamento = nullptr;
    QComboBox *CbBaseLegal = nullptr;
    QComboBox *CbEntidade = nullptr;
    QCheckBox *ChCancelado = nullptr;
    QTableView *GridItens = nullptr;
    QTableView *GridCertidoes = nullptr;
    QTableView *GridLista = nullptr;
    QLineEdit *campo(const QString &nome) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void modoEdicao(bool editando);
    bool navegaPorTecla(QObject *watched, int tecla);
    QWidget *buildRegistrationPage();
    void connectActions();
    void ligaGrades();
    void mostraEscolhida();
    void confereConvenio();
    void mostra();
    // Copies what was typed into the waiver; false when a text is no value of its field (refused by caption).
    bool copia();
    void incluir();
    void alterar();
    void confirmar();
    void fechar();
    void excluir();
    void escolheConvenio();

    core::Tdm &m_dm;
    ProcurementWaivers m_registro;
    QList<std::pair<QString, QLineEdit *>> m_campos;
    QList<controls::TAkDBDateEdit *> m_datas;
    // The caption of each edit, as its refusals name it.
    QHash<const QLineEdit *, QString> m_rotulos;
    // The edits, lists and check box that Enter, Down and Up move between.
    QSet<QObject *> m_navegaveis;
    bool m_conferindoConvenio = false;
};

} // namespace relationships
