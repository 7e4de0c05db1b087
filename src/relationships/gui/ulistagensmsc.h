#pragma once

#include "relationships/listagensmsc.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class TMIRUDBGridConsulta;
}

namespace relationships {

// The pick list of national codes opened with F2 by the MSC relationship screen.
class TfListagensMSC : public QDialog
{
    Q_OBJECT

public:
    explicit TfListagensMSC(core::Tdm &central, QWidget *parent = nullptr);
    ~TfListagensMSC() override;

    MscCodeList &lista() { return m_lista; }
    // Shows the loader's listing, with its code mask and both edits cleared.
    void mostraListagem();
    // Presets the code edit; showing the list then runs the regressive search with it.
    void setCodigo(const QString &codigo);

    QLabel *pNome = nullptr;
    QLineEdit *edCodigo = nullptr;
    QLineEdit *edPesquisa = nullptr;
    QPushButton *BitPesquisar = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnVoltar = nullptr;
    controls::TMIRUDBGridConsulta *DBGrid1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pesquisa();
    void ajustaGrade();

    MscCodeList m_lista;
};

// The code edit's mask in Qt's notation: the loader's "9" (a digit that may stay blank) becomes "0".
QString mascaraQt(const QString &mascara);

} // namespace relationships
