/*
 * Declares one abstract dialog for relating measure units and two concrete screens that differ in
 * module, wording and saving. The base owns the module through a base-class pointer, and each
 * subclass casts it back to the type it passed in.
 */
#pragma once

#include "relationships/udmunidademedida.h"

#include <QDialog>

#include <memory>

class QListWidget;
class QPushButton;

namespace relationships {

class GradeRelacionamento;

// The layout shared by the two measure-unit screens: the list of units, the court's options beside it.
class TelaUnidadeMedida : public QDialog
{
    Q_OBJECT

public:
    ~TelaUnidadeMedida() override;

    // The widgets belong to the dialog through Qt's parent chain and must not be deleted by hand.
    GradeRelacionamento *DBGrid1 = nullptr;
    QListWidget *ListaKavo = nullptr;
    QPushButton *BtnSalvar = nullptr;
    QPushButton *BtnVoltar = nullptr;

protected:
    TelaUnidadeMedida(std::unique_ptr<RelacionamentoUnidadeMedida> modulo, const QString &titulo,
        const QString &tituloSigla, const QStringList &opcoes, QWidget *parent);
    virtual void salva() = 0;

    // The modulo() casts below are unchecked, so each subclass must hand over exactly the module
    // type it later returns.
    std::unique_ptr<RelacionamentoUnidadeMedida> m_modulo;
};

class TFUnidadeMedidaPPA : public TelaUnidadeMedida
{
    Q_OBJECT

public:
    explicit TFUnidadeMedidaPPA(core::Tdm &central, QWidget *parent = nullptr);
    TDmUnidadeMedidaPPA &modulo() { return static_cast<TDmUnidadeMedidaPPA &>(*m_modulo); }

protected:
    void salva() override;
};

class TFUnidadeMedida : public TelaUnidadeMedida
{
    Q_OBJECT

public:
    explicit TFUnidadeMedida(core::Tdm &central, QWidget *parent = nullptr);
    TDmUnidadeMedida &modulo() { return static_cast<TDmUnidadeMedida &>(*m_modulo); }

protected:
    void salva() override;
};

} // namespace relationships
