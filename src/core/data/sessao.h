#pragma once

#include <QString>

// Session values of the process, declared with the central data module: the user handed over by the launching
// system, the entity chosen there and the report period of the annex screens.
namespace core {

extern QString UsuarioCodigo;
// UsuarioCodigo enciphered (CriptoBin form), as SENHA and PERMISSAO store it.
extern QString UsuarioCodigoCripto;
extern QString UsuarioLogin;
extern QString UsuarioNome;
extern QString UsuarioNivel;
extern QString EmpresaSelecionada;
extern bool MultiEntidade;
// dd/mm/yyyy
extern QString DataInicialRel;
extern QString DataFinalRel;
// dd.mm.yyyy
extern QString DataInicialSQL;
extern QString DataFinalSQL;
extern int ExercicioAtual;

} // namespace core
