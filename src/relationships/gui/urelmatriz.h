#pragma once

#include "relationships/relmatriz.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace core {
class Tdm;
}

namespace relationships {

class TfListagensMSC;

// The relationship of the accounting codes to the national balance matrix, one grid per page.
class TFRelMatriz : public QDialog
{
    Q_OBJECT

public:
    explicit TFRelMatriz(core::Tdm &central, QWidget *parent = nullptr);
    ~TFRelMatriz() override;

    MscRelationship &relacao() { return m_relacao; }
    int paginaAtiva() const;

    // Shows the look-up modally and returns whether it was confirmed (tests replace it).
    std::function<bool(TfListagensMSC &)> executaPesquisa;
    // The file dialogs of the exchange files; an empty name is a cancelled dialog (tests replace them).
    std::function<QString(const QString &proposto)> escolheArquivoExportacao;
    std::function<QString()> escolheArquivoImportacao;

    QTabWidget *PageControl = nullptr;
    std::array<QTableView *, MscRelationship::numeroPaginas> grades {};
    QPushButton *BitRelacionar = nullptr;
    QPushButton *BntExportar = nullptr;
    QPushButton *BntImportar = nullptr;
    QCheckBox *CkSemRelacionamento = nullptr;
    QPushButton *BtnSalvar = nullptr;
    QPushButton *BtnSair = nullptr;
    QLabel *StatusBar = nullptr;

    // F2 on the active page's grid.
    void pesquisaCodigo();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ligaGrade(int pagina);
    void mostraContagem();
    void trocaPagina(int pagina);
    void relacionaAutomatico();
    void exporta();
    void importa();

    MscRelationship m_relacao;
    core::Tdm &m_dm;
    bool m_aberta = false;
};

} // namespace relationships
