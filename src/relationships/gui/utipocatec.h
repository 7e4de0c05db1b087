#pragma once

#include "relationships/udmtipocatec.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;

namespace relationships {

// The expense natures in use related to the court's expense list.
class TFrmTipoCatec : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmTipoCatec(core::Tdm &central, QWidget *parent = nullptr);
    ~TFrmTipoCatec() override;

    TDmTipoCatec &modulo() { return m_modulo; }

    // The file dialogs of the relationship file; an empty name is a cancelled dialog (tests replace them).
    std::function<QString()> escolheArquivoExportacao;
    std::function<QString()> escolheArquivoImportacao;

    QLineEdit *EdCategoria = nullptr;
    QLineEdit *EdDescricao = nullptr;
    QCheckBox *CkInvalidas = nullptr;
    QPushButton *BtnExportar = nullptr;
    QPushButton *BtnImportar = nullptr;
    QPushButton *BtnSair = nullptr;
    QTableView *DBG = nullptr;
    QFrame *PnTipo = nullptr;
    QLineEdit *EdCategoriaXML = nullptr;
    QLineEdit *EdDescricaoXML = nullptr;
    QTableView *gridpesquisa = nullptr;

    // Puts the court list's current code into the current relationship row.
    void escolheCodigoDaLista();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void filtra();
    void filtraLista();

    TDmTipoCatec m_modulo;
    bool m_aberta = false;
};

// The masked category text as the filters read it: the mask's literals kept, positions left blank as blanks.
QString textoCategoria(const QLineEdit &edicao);

} // namespace relationships
