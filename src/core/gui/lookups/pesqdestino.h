#pragma once

#include "core/lookups/udmcaddestino.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace controls {
class TMIRUDBGridConsulta;
}

namespace core {

// Picks one or, in multiple selection, several units of DESTINO by code or by name. After OK the caller walks
// DataSource1: the rows whose MARCA is "S", or the current row.
class TFrmPesqDestino : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmPesqDestino(QWidget *parent = nullptr);
    ~TFrmPesqDestino() override;

    bool multiSelecao = false;
    QString CodEmp;
    TdmCadDestino *dmUCadDestino() const { return m_dm.get(); }
    platform::data::Dataset *DataSource1() const;

    void Pesquisar();
    int opcao() const;
    void selecionaOpcao(int indice);
    QLineEdit *editPesquisa() const { return m_edit; }
    controls::TMIRUDBGridConsulta *DBGrid1() const { return m_grade; }
    QWidget *painelMarcas() const { return m_painelMarcas; }
    QPushButton *ImgMar() const { return m_marcar; }
    QPushButton *ImgDes() const { return m_desmarcar; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<TdmCadDestino> m_dm;
    QList<QRadioButton *> m_opcoes;
    QLineEdit *m_edit = nullptr;
    controls::TMIRUDBGridConsulta *m_grade = nullptr;
    QWidget *m_painelMarcas = nullptr;
    QPushButton *m_marcar = nullptr;
    QPushButton *m_desmarcar = nullptr;
};

// The dialog shown, when there is one (the unit's instance).
extern TFrmPesqDestino *FrmPesqDestino;

} // namespace core
