/*
 * Generates the March text files of payment documents and compares each whole file with records
 * built by hand: invoices, payroll, per diems, other documents and payment processes. One SQL
 * script supplies the rows for all the tests; the fixture class loads it before each test, and the
 * test then generates a file, reads it back and compares it. Many rows of database 1 have a twin
 * in database 2 with the same keys but the amount 999 or the text OUTRA BASE, so a query that
 * forgets the database shows up in the output. The record builders fix what is constant for this
 * data and take only what differs between records.
 */
#include "campos.h"
#include "txtteste.h"

namespace {

// Documents of March payments of entity 1: invoices of commitment 1234567 (one without a value, one numbered
// with zeros) and of commitment 2 (paid by deductions only); the payroll of commitment 3 paid twice on the 15th;
// per diems as advance requests (commitment 4), kept with the liquidation (commitment 5) and as expense details
// (commitment 6); a payment on receipt (commitment 7) and one on an invoice (commitment 8). Database 2 has a
// look-alike of commitment 1234567 with its invoice, payment, payroll payment, apportionment and per diem first.
// Commitments 1234567 and 3 to 7 are reinforced on the 20th (all but 5 on another allocation): their documents
// are those of the first row. Last, database 2's look-alikes of commitments 3 to 7 (liquidation, parcel, per-diem
// request and lines, payment) and of a second parcel of 1234567; in database 1 that parcel and a third one of
// commitment 4 have orders not complete (left out), where database 2's orders of the same parcels are. Two units of
// database 2 have the session's body and unit. A per-diem request of commitment 4 without member is paid on the 23rd.
const char *const documentos = R"(
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, PODER, ORGAO, UNIDADE) VALUES (1, 2, '020100', '0909', '02', '01', '01');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, PODER, ORGAO, UNIDADE) VALUES (2, 1, '020100', '0201', '02', '01', '01');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, EXTRA) VALUES (1, 2, 1, 1, '02', '09', '09', '020100', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, EXTRA) VALUES (2, 1, 1, 1, '02', '01', '01', '020100', 'N');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 2, 10, 'OUTRA BASE', '12345678900');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (2, 1, 10, 'Papelaria Ltda', '11.222.333/0001-81');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (3, 1, 11, 'José', '123.456.789-00');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (4, 1, 12, 'Folha', NULL);
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA) VALUES (1, 2, 1, '0009');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA) VALUES (2, 1, 1, '0001');
UPDATE CADCLI SET OBRIG_DIARIA_LIQ = 'S' WHERE DB = 2;

INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (1, 2, 1, '1234567', 1, 10, '05.02.2026', 'OR', 999, '3.1.90.11.00');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (1, 2, 1, 1, '05.03.2026', 999, 'RECIBO');
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, DTPAG, VADEM, DESCO, VAPAG) VALUES (1, 2, 1, 2, 1, '10.03.2026', 999, 0, 999);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, COMP) VALUES (1, 2, 1, 2, 'S');
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) VALUES (1, 2, 1, 1, 'NF0000000999', '9', '05.03.2026', 999);
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, PRODU) VALUES (1, 2, 9, 'OUTRA BASE');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, VALOR, CONTA) VALUES (1, 2, 1, '1234567', 2, 9, '10.03.2026', 999, '0009');
INSERT INTO TCMCE_DIARIA (PK_TCMCE_DIARIA, DB, PKEMP, NUMSUB, MATRICULA, NOME) VALUES (1, 2, 1, 1, '99', 'OUTRA BASE');

INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (2, 1, 1, '1234567', 1, 10, '05.02.2026', 'OR', 5000, '3.3.90.30.00');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 1, 1, 1, '05.03.2026', 4000);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, DTPAG, VADEM, DESCO, VAPAG) VALUES (2, 1, 1, 2, 1, '10.03.2026', 4000, 60, 3940);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, COMP) VALUES (2, 1, 1, 2, 'S');
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, OBJETO_NOTA) VALUES (2, 1, 1, 1, 'NF0000000457', '1', '05.03.2026', 4000, 'Material de expediente');
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) VALUES (3, 1, 1, 1, '000000000000', '1', '05.03.2026', 10);
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) VALUES (4, 1, 1, 1, 'NF0000000458', 'A', '06.03.2026', NULL);

INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM) VALUES (3, 1, 2, '2', 1, 10, '05.02.2026', 'OR', 100);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 1, 2, 1, '05.03.2026', 100);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, DTPAG, VADEM, DESCO) VALUES (3, 1, 2, 2, 1, '10.03.2026', 100, 100);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, COMP) VALUES (3, 1, 2, 2, 'S');
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) VALUES (5, 1, 2, 1, 'NF0000000459', '1', '05.03.2026', 100);

INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CATEC, PRODU) VALUES (4, 1, 3, '3', 1, 12, '02.01.2026', 'GL', 90000, '3.1.90.11.00', 'Folha de março');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (4, 1, 3, 1, '10.03.2026', 7500.5);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (4, 1, 3, 2, 1);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (5, 1, 3, 3, 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, VALOR, CONTA) VALUES (5, 1, 3, '3', 2, 13, '15.03.2026', 7000, '0001');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, VALOR, CONTA) VALUES (6, 1, 3, '3', 3, 13, '15.03.2026', 500.5, '0001');

INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (5, 1, 4, '4', 1, 11, '02.03.2026', 'GL', 720, '3.3.90.14.00');
INSERT INTO ADIANT_SOLICITACAO (PK_ADIANT_SOLICITACAO, DB, IDSOLIC, TIPOSOLIC, MATRICULAFOLHA, FINALIDADE) VALUES (1, 1, 1, 'DM', '77', 'Curso de gestão');
INSERT INTO ADIANT_SOLICITACAO (PK_ADIANT_SOLICITACAO, DB, IDSOLIC, TIPOSOLIC, MATRICULAFOLHA) VALUES (2, 1, 2, 'AD', '78');
INSERT INTO ADIANT_SOLIC_INTEG (PK_ADIANT_SOLIC_INTEG, DB, IDSOLIC, NOME) VALUES (1, 1, 1, 'Renata Dias');
INSERT INTO ADIANT_SOLIC_VIAGEM (PK_ADIANT_SOLIC_VIAGEM, DB, IDSOLIC, DTSAIDA, DTCHEGADA) VALUES (1, 1, 1, '18.03.2026', '19.03.2026');
INSERT INTO ADIANT_SOLIC_VIAGEM (PK_ADIANT_SOLIC_VIAGEM, DB, IDSOLIC, DTSAIDA, DTCHEGADA) VALUES (2, 1, 1, '17.03.2026', '21.03.2026');
INSERT INTO ADIANT_SOLIC_DESPESA (PK_ADIANT_SOLIC_DESPESA, DB, IDSOLIC, QUANT, VLRLIBER) VALUES (1, 1, 1, 2.5, 720);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, IDSOLIC) VALUES (5, 1, 4, 1, '16.03.2026', 720, 1);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, IDSOLIC) VALUES (6, 1, 4, 2, '16.03.2026', 80, 2);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, DTPAG, VADEM, DESCO, VAPAG) VALUES (6, 1, 4, 3, 1, '20.03.2026', 720, 0, 720);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, DTPAG, VADEM, DESCO, VAPAG) VALUES (7, 1, 4, 4, 2, '20.03.2026', 80, 0, 80);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, COMP) VALUES (4, 1, 4, 3, 'S');
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, COMP) VALUES (5, 1, 4, 4, 'S');

INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM) VALUES (6, 1, 5, '5', 1, 11, '02.03.2026', 'OR', 300);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (7, 1, 5, 1, '16.03.2026', 300);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, DTPAG, VAPAG) VALUES (8, 1, 5, 2, 1, '22.03.2026', 300);
INSERT INTO TCMCE_DIARIA (PK_TCMCE_DIARIA, DB, PKEMP, NUMSUB, MATRICULA, NOME, MOTIVO, DT_SAIDA, DT_CHEGADA) VALUES (2, 1, 5, 1, '10', 'Ana', 'Visita', '01.03.2026', '02.03.2026');
INSERT INTO TCMCE_DIARIA (PK_TCMCE_DIARIA, DB, PKEMP, NUMSUB, MATRICULA, NOME, MOTIVO, DT_SAIDA, DT_CHEGADA) VALUES (3, 1, 5, 1, '10', 'Ana', 'Visita', '05.03.2026', '06.03.2026');
INSERT INTO TCMCE_DIARIA (PK_TCMCE_DIARIA, DB, PKEMP, NUMSUB, MATRICULA, NOME, MOTIVO, DT_SAIDA, DT_CHEGADA) VALUES (4, 1, 5, 1, '10', 'Ana', 'Visita', '09.03.2026', '10.03.2026');
INSERT INTO TCMCE_DIARIA (PK_TCMCE_DIARIA, DB, PKEMP, NUMSUB, MATRICULA, NOME, MOTIVO, DT_SAIDA, DT_CHEGADA) VALUES (5, 1, 5, 1, '11', 'Bia', NULL, '09.03.2026', '10.03.2026');

INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (7, 1, 6, '6', 1, 11, '02.03.2026', 'OR', 400, '3.3.90.14.00');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA) VALUES (7, 1, 6, '6', 2, '24.03.2026', 400, '0001');
INSERT INTO DESPESAD (PK_DESPESAD, DB, PKEMP, NUMSUB, TIPO, DTPRESTACAO) VALUES (1, 1, 6, 2, 'D', '25.03.2026');
INSERT INTO DESPESADBIL (PK_DESPESADBIL, DB, PKEMP, NUMSUB, ITEM, MATRICULA, NOMESERV, MOTIVO, DATASAI, DATACHE) VALUES (1, 1, 6, 2, 1, '20', 'Caio', 'Feira', '11.03.2026', '12.03.2026');
INSERT INTO DESPESADBIL (PK_DESPESADBIL, DB, PKEMP, NUMSUB, ITEM, MATRICULA, NOMESERV, MOTIVO, DATASAI, DATACHE) VALUES (2, 1, 6, 2, 2, '20', 'Caio', 'Feira', '12.03.2026', '13.03.2026');

INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, PRODU) VALUES (2, 1, 11, 'Pagamento do recibo');
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, PRODU) VALUES (3, 1, 12, 'Pagamento da nota');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM) VALUES (8, 1, 7, '7', 1, 10, '02.03.2026', 'OR', 1500);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (8, 1, 7, 1, '16.03.2026', 1500, 'RECIBO');
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (9, 1, 7, 2, 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, VALOR, CONTA) VALUES (2, 1, 7, '7', 2, 11, '18.03.2026', 1200, '0001');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, VALOR, CONTA) VALUES (3, 1, 7, '7', 2, 11, '18.03.2026', 300, '0001');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM) VALUES (9, 1, 8, '8', 1, 11, '02.03.2026', 'OR', 250);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (9, 1, 8, 1, '16.03.2026', 250, 'NOTA FISCAL');
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (10, 1, 8, 2, 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, VALOR, CONTA) VALUES (4, 1, 8, '8', 2, 12, '19.03.2026', 250, '0001');

INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, EXTRA) VALUES (3, 1, 2, 1, '02', '03', '01', '020100', 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (10, 1, 1, '1234567', 2, 10, '20.03.2026', 'OR', 250, '3.3.90.30.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CATEC, PRODU) VALUES (11, 1, 3, '3', 2, 12, '20.03.2026', 'GL', 1000, '3.1.90.11.00', 'Folha de março');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (12, 1, 4, '4', 2, 11, '20.03.2026', 'GL', 80, '3.3.90.14.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM) VALUES (13, 1, 5, '5', 1, 11, '20.03.2026', 'OR', 30);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (14, 1, 6, '6', 2, 11, '20.03.2026', 'OR', 40, '3.3.90.14.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM) VALUES (15, 1, 7, '7', 2, 10, '20.03.2026', 'OR', 150);

INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, DTPAG, VADEM, DESCO, VAPAG) VALUES (101, 2, 1, 3, 1, '12.03.2026', 999, 0, 999);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, COMP) VALUES (101, 2, 1, 3, 'S');
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, DTPAG, VADEM, DESCO, VAPAG) VALUES (102, 1, 1, 3, 1, '12.03.2026', 100, 0, 100);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, COMP) VALUES (102, 1, 1, 3, 'N');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (101, 2, 11, 'OUTRA BASE', '12345678900');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (102, 2, 12, 'OUTRA BASE', NULL);
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA) VALUES (101, 2, 1, '0001');
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, PRODU) VALUES (101, 2, 11, 'OUTRA BASE');

INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CATEC, PRODU) VALUES (103, 2, 3, '3', 1, 12, '02.01.2026', 'GL', 999, '3.1.90.11.00', 'OUTRA BASE');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (103, 2, 3, 1, '10.03.2026', 999);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (103, 2, 3, 2, 1);

INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (104, 2, 4, '4', 1, 11, '02.03.2026', 'GL', 999, '3.3.90.14.00');
INSERT INTO ADIANT_SOLICITACAO (PK_ADIANT_SOLICITACAO, DB, IDSOLIC, TIPOSOLIC, MATRICULAFOLHA, FINALIDADE) VALUES (104, 2, 1, 'DM', '99', 'OUTRA BASE');
INSERT INTO ADIANT_SOLIC_VIAGEM (PK_ADIANT_SOLIC_VIAGEM, DB, IDSOLIC, DTSAIDA, DTCHEGADA) VALUES (104, 2, 1, '16.03.2026', '22.03.2026');
INSERT INTO ADIANT_SOLIC_DESPESA (PK_ADIANT_SOLIC_DESPESA, DB, IDSOLIC, QUANT, VLRLIBER) VALUES (104, 2, 1, 9, 999);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, IDSOLIC) VALUES (104, 2, 4, 1, '16.03.2026', 999, 1);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, DTPAG, VADEM, DESCO, VAPAG) VALUES (104, 2, 4, 3, 1, '20.03.2026', 999, 0, 999);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, COMP) VALUES (104, 2, 4, 3, 'S');
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, COMP) VALUES (105, 2, 4, 5, 'S');
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, DTPAG, VADEM, DESCO, VAPAG) VALUES (105, 1, 4, 5, 1, '21.03.2026', 50, 0, 50);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, COMP) VALUES (106, 1, 4, 5, 'N');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, CODAUDESP, PODER, ORGAO, UNIDADE) VALUES (104, 2, '020101', '0901', '02', '01', '01');
INSERT INTO ADIANT_SOLICITACAO (PK_ADIANT_SOLICITACAO, DB, IDSOLIC, TIPOSOLIC, MATRICULAFOLHA, FINALIDADE) VALUES (105, 1, 3, 'DS', '79', 'Reunião');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, IDSOLIC) VALUES (105, 1, 4, 6, '16.03.2026', 100, 3);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, DTPAG, VADEM, DESCO, VAPAG) VALUES (107, 1, 4, 7, 6, '23.03.2026', 100, 0, 100);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, COMP) VALUES (107, 1, 4, 7, 'S');

INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM) VALUES (106, 2, 5, '5', 1, 11, '02.03.2026', 'OR', 999);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (106, 2, 5, 1, '16.03.2026', 999);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, DTPAG, VAPAG) VALUES (106, 2, 5, 2, 1, '22.03.2026', 999);
INSERT INTO TCMCE_DIARIA (PK_TCMCE_DIARIA, DB, PKEMP, NUMSUB, MATRICULA, NOME, MOTIVO, DT_SAIDA, DT_CHEGADA) VALUES (106, 2, 5, 1, '10', 'OUTRA BASE', 'Visita', '01.03.2026', '02.03.2026');

INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, CATEC) VALUES (107, 2, 6, '6', 1, 11, '02.03.2026', 'OR', 999, '3.3.90.14.00');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA) VALUES (107, 2, 6, '6', 2, '24.03.2026', 999, '0009');
INSERT INTO DESPESAD (PK_DESPESAD, DB, PKEMP, NUMSUB, TIPO, DTPRESTACAO) VALUES (107, 2, 6, 2, 'D', '25.03.2026');
INSERT INTO DESPESADBIL (PK_DESPESADBIL, DB, PKEMP, NUMSUB, ITEM, MATRICULA, NOMESERV, MOTIVO, DATASAI, DATACHE) VALUES (107, 2, 6, 2, 3, '99', 'OUTRA BASE', 'Feira', '11.03.2026', '12.03.2026');

INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM) VALUES (108, 2, 7, '7', 1, 10, '02.03.2026', 'OR', 999);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (108, 2, 7, 1, '16.03.2026', 999, 'RECIBO');
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (108, 2, 7, 2, 1);
COMMIT;
)";

// Stands right after the literal 2026030201 in every expected record here. It closes the record
// everywhere but in Diaria.txt, where the sequence number still follows it.
const QString zero = d(QStringLiteral("0"), 10);

// Builds an expected invoice record of commitment 1234567, the only one whose invoices reach the
// file, so commitment, payment date and supplier are fixed in the body. The arguments data and
// valor go in exactly as given: data must already be eight digits, day first, and valor must
// already fill its sixteen characters. That lets the test pass an ordinary amount in cents as well
// as the special filling of an invoice without a value.
QString notaFiscal(
    const QString &nota, const QString &serie, const QString &data, const QString &valor, const QString &objeto)
{
    // The first date is that of the payment, 10032026 from parcel 2, and the invoice's own date
    // comes later through data. The supplier appears as the generator writes it, not as stored:
    // 11.222.333/0001-81 loses its punctuation and the name is in capitals. The digit 2 before the
    // date belongs to the 14-digit tax number, as in the other documents.
    return QStringLiteral("10010201") + d(QStringLiteral("1234567"), 10) + QStringLiteral("10032026") + e(nota, 10)
        + QStringLiteral("2026") + e(serie, 3) + b(3) + e(QStringLiteral("11222333000181"), 14)
        + e(QStringLiteral("PAPELARIA LTDA"), 50) + QStringLiteral("2") + data + valor + b(16) + e(objeto, 120)
        + QStringLiteral("2026030201") + zero;
}

// The fields of one Diaria.txt record that vary in this fixture.
struct Diaria
{
    // All ten members are of the same type and are filled by position, so two values swapped in a
    // test still compile and only show as a mismatch in the file. The members pagamento, saida,
    // chegada and valor are copied without padding and must come at full width: eight characters
    // for a date, eight spaces when there is no trip, and sixteen digits for the value. The others
    // may be given short.
    const char *nempg, *pagamento, *matricula, *nome, *motivo, *saida, *chegada, *quantidade, *valor, *sequencia;
};

// Builds one expected per-diem record for any of the three sources of allowances, since they share
// the same layout. Names and purposes must be given as they appear in the file, in capitals and
// without accents: 'Curso de gestão' in the data is CURSO DE GESTAO here, and 'José' is JOSE.
QString diaria(const Diaria &x)
{
    // The quantity goes in as bare digits with no decimal mark, so the 2.5 allowances of
    // commitment 4 are passed as "25". The value is in cents: 720 is 0000000000072000. The
    // sequence is the last field, after the constant ending that the other files' records stop at.
    return QStringLiteral("10010201") + d(QString::fromUtf8(x.nempg), 10) + QString::fromUtf8(x.pagamento)
        + e(QString::fromUtf8(x.matricula), 10) + QStringLiteral("2026") + e(QString::fromUtf8(x.nome), 50) + b(100)
        + e(QString::fromUtf8(x.motivo), 200) + QString::fromUtf8(x.saida) + b(5) + QString::fromUtf8(x.chegada) + b(5)
        + d(QString::fromUtf8(x.quantidade), 3) + QString::fromUtf8(x.valor) + QStringLiteral("2026030201") + zero
        + d(QString::fromUtf8(x.sequencia), 9);
}

} // namespace

// Adds the documents script to the common TXT fixture, along with two shortcuts tied to March
// 2026, the month in which the payments of the script fall. Rows added to the script are seen by
// every test of this class, so a new payment in March may add records to several expected files at
// once.
class Documentos2019 : public TxtTeste
{
protected:
    // The order matters: the base class prepares the environment first, and the rows of this file
    // are added on top of it.
    void SetUp() override
    {
        TxtTeste::SetUp();
        // A fatal assertion inside the base set-up leaves only the function it stands in, so
        // control comes back here even after a failure. Without this check the script would be
        // loaded onto a half-prepared fixture, and its errors would hide the first one.
        if (HasFatalFailure())
            return;
        // The script holds accented text, such as José and Folha de março, so it is decoded as
        // UTF-8. It ends with its own COMMIT, without which the rows would be invisible to any
        // other transaction that reads the database.
        carrega(QString::fromUtf8(documentos));
    }
    // Reads a generated file by its written name, such as NotaFiscal.txt, whereas generation is
    // asked for with the name in capitals. The month label has to be the same as in geraMarco,
    // since it is part of how the file is found.
    QString marco(const char *arquivo) { return txt(QStringLiteral("03 - Março"), QString::fromLatin1(arquivo)); }
    // Marks a single file for the run, so the log and the status checked afterwards concern that
    // file alone. A test that needs two files from one run calls geraTxt directly, as the last one
    // does.
    void geraMarco(const char *arquivo) { geraTxt(QStringLiteral("03 - Março"), { QString::fromLatin1(arquivo) }); }
};

// An invoice reaches its payment through the liquidation: NOTA has NUMSUB 1, the liquidation of
// that number is named by NUMLIQ 1 of parcel 2, and parcel 2 gives the payment date. Parcel 3 pays
// the same liquidation on the 12th, but its order has COMP 'N' in database 1; were it taken, both
// invoices would appear again with 12032026. The stored number NF0000000457 is written as its last
// ten characters, and the value 4000 as 400000 cents.
TEST_F(Documentos2019, InvoicesOfTheMonthsPayments)
{
    geraMarco("NOTAFISCAL.TXT");
    // The invoice numbered with zeros and the one of a parcel paid entirely by deductions are left out; the one
    // without a value is written with the character 0 and is an entry.
    EXPECT_EQ(marco("NotaFiscal.txt"),
        registros({
            notaFiscal(QStringLiteral("0000000457"), QStringLiteral("1"), QStringLiteral("05032026"),
                QStringLiteral("0000000000400000"), QStringLiteral("MATERIAL DE EXPEDIENTE")),
            notaFiscal(QStringLiteral("0000000458"), QStringLiteral("A"), QStringLiteral("06032026"),
                e(QStringLiteral("0"), 16), {}),
        }));
    // The log must hold this entry and nothing else, so the two invoices left out are dropped
    // without a message. The text is compared character by character, including the commitment
    // number between quotes.
    EXPECT_EQ(errosTxt(),
        QStringList { QStringLiteral(
            "37 | NotaFiscal.txt | 1234567 | O VALOR DA NOTA FISCAL ESTA VÁZIO PARA O EMPRENHO \"1234567\"") });
    // The invoice without a value is still written and counted: the file has two records, and one
    // of them is reported with errors. Dropping that record instead of logging it would change the
    // file, the log and this line.
    EXPECT_EQ(statusTxt(), QStringList { QStringLiteral("NotaFiscal.txt 2 2 1 REGISTROS COM ERROS!") });
}

// Parcels 2 and 3 of commitment 3 are both paid on 15 March, with 7000 and 500.50, and give one
// record of 7500.50, written as 0000000000750050. The commitment has a second DESPES row for its
// reinforcement on another allocation; joining the payments to both rows would double the sum to
// 15001.00. The description is the commitment's own PRODU, in capitals and without its cedilla.
TEST_F(Documentos2019, PayrollPaymentsSummedPerDate)
{
    geraMarco("FOLHAPGT.TXT");
    // The month stands blank-filled in positions 31-32 and zero-filled in the competence.
    EXPECT_EQ(marco("FolhaPgt.txt"),
        registros({ QStringLiteral("10010201") + d(QStringLiteral("3"), 10) + QStringLiteral("150320262026 32026")
            + e(QStringLiteral("FOLHA DE MARCO"), 120) + QStringLiteral("0000000000750050")
            + QStringLiteral("2026030201") + zero }));
}

// Per diems come from one of three sources, chosen by two switches, and the test runs every case
// twice: first with database 2 under other codes, then under the session's own. The expected files
// are the same in both passes. The first case has both switches at 'S' and expects the advance
// requests only, so the procedure's answer wins over the client's setting.
TEST_F(Documentos2019, PerDiemVariants)
{
    struct Caso
    {
        // Goes as text into the body of the altered procedure, so it must be a single character:
        // the procedure returns VARCHAR(1).
        const char *novoAdiantamento; // what the database's procedure answers
        // Written to CADCLI for database 1 only. The row of database 2 stays at 'S' throughout, so
        // in the case that sets 'N' a lookup without the database could pick the wrong source.
        const char *naLiquidacao; // the client's setting
        QString esperado;
    };
    // In the first case request 1 has trips on 18-19 and 17-21 March, giving 17032026 to 21032026;
    // database 2's request 1 runs from the 16th to the 22nd and would widen both ends. Request 2
    // is of type 'AD' and is left out. Request 3 has no trip or expense row, hence the blank
    // dates, quantity 0 and the 100 paid. In the second case Ana has three allowances and Bia one,
    // and each record repeats the full 300 of the payment rather than a share. A missing purpose
    // becomes NAO ESPECIFICADO.
    const Caso casos[] = {
        // New advance requests: only per-diem requests; the member replaces the supplier on a 'GL' commitment,
        // the supplier stays for a request without member; the earliest departure and the latest arrival; 2,5
        // allowances written as their digits.
        { "S", "S",
            registros({
                diaria({ "4", "20032026", "77", "RENATA DIAS", "CURSO DE GESTAO", "17032026", "21032026", "25",
                    "0000000000072000", "1" }),
                diaria(
                    { "4", "23032026", "79", "JOSE", "REUNIAO", "        ", "        ", "0", "0000000000010000", "1" }),
            }) },
        // Kept with the liquidation: one servant's three allowances numbered 1 to 3, another's restart at 1.
        { "N", "S",
            registros({
                diaria(
                    { "5", "22032026", "10", "ANA", "VISITA", "01032026", "02032026", "3", "0000000000030000", "1" }),
                diaria(
                    { "5", "22032026", "10", "ANA", "VISITA", "05032026", "06032026", "3", "0000000000030000", "2" }),
                diaria(
                    { "5", "22032026", "10", "ANA", "VISITA", "09032026", "10032026", "3", "0000000000030000", "3" }),
                diaria({ "5", "22032026", "11", "BIA", "NAO ESPECIFICADO", "09032026", "10032026", "1",
                    "0000000000030000", "1" }),
            }) },
        // Expense details: the sequence is the allowance line's item.
        { "N", "N",
            registros({
                diaria(
                    { "6", "24032026", "20", "CAIO", "FEIRA", "11032026", "12032026", "2", "0000000000040000", "1" }),
                diaria(
                    { "6", "24032026", "20", "CAIO", "FEIRA", "12032026", "13032026", "2", "0000000000040000", "2" }),
            }) },
    };
    // Then database 2 with the session's body and unit codes: its look-alike lines would meet every condition of
    // the allowance count but their database.
    for (const bool mesmosCodigos : { false, true }) {
        // The change to database 2 is not undone, so the pass with different codes has to come
        // first.
        if (mesmosCodigos) {
            // Body and unit go from 09 and 09 to 01 and 01, and the unit's code from 0909 to 0201,
            // the values database 1 has. From here on only the DB column tells the rows apart.
            // Database 2 also has an allowance for registration 10 on commitment 5, so a count
            // that ignored the database would give Ana four instead of three.
            carrega(QStringLiteral("UPDATE DESDIS SET ORGAO = '01', UNIDADE = '01' WHERE DB = 2 AND FICHA = 1;\n"
                                   "UPDATE TABUNIDADE SET CODAUDESP = '0201' WHERE DB = 2 AND CODLO = '020100';\n"
                                   "COMMIT;\n"));
        }
        // Each case sets both switches again, so nothing is carried over from the case before it,
        // and the cases may be reordered.
        for (const Caso &caso : casos) {
            // All six runs share one assertion, so the trace tells which switches and which pass a
            // failure belongs to.
            SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                             .arg(caso.novoAdiantamento, caso.naLiquidacao, mesmosCodigos ? u"same codes" : u"")
                             .toStdString());
            // The procedure body contains semicolons, so the script changes its terminator to ^
            // around it; otherwise the statement would be cut at the first one. SUSPEND is what
            // makes the procedure return its value as a row when it is selected from. Both
            // placeholders are filled in a single call, and the closing COMMIT makes the new
            // answer and setting visible to the generator.
            carrega(QStringLiteral("SET TERM ^ ;\n"
                                   "ALTER PROCEDURE GETNOVOADIANTAMENTO RETURNS (VALOR VARCHAR(1)) AS BEGIN"
                                   " VALOR = '%1'; SUSPEND; END^\n"
                                   "SET TERM ; ^\n"
                                   "UPDATE CADCLI SET OBRIG_DIARIA_LIQ = '%2' WHERE DB = 1;\n"
                                   "COMMIT;\n")
                        .arg(QString::fromLatin1(caso.novoAdiantamento), QString::fromLatin1(caso.naLiquidacao)));
            geraMarco("DIARIA.TXT");
            // The whole file is compared, so records from a source that should be off also fail
            // the test. The rows of all three sources stay in the database in every case; only the
            // switches decide which are written.
            EXPECT_EQ(marco("Diaria.txt"), caso.esperado);
        }
    }
}

// Both files add up the apportionments of a payment: commitment 7 has 1200 and 300 under order 11,
// which give one record of 1500.00, or 150000 cents. Commitment 8 is kept out of DocDiver.txt by
// its liquidation's DOC, 'NOTA FISCAL' instead of 'RECIBO'. Commitment 6 has an apportionment too,
// but its row has no ORDPG, and no process is expected for it.
TEST_F(Documentos2019, OtherDocumentsAndPaymentProcesses)
{
    // One run writes both files, so they are generated from the same state of the data and then
    // read separately.
    geraTxt(QStringLiteral("03 - Março"), { QStringLiteral("DOCDIVER.TXT"), QStringLiteral("PROCESSO.TXT") });
    // Only the payment on receipt has other documents; every apportioned payment is a process. A 14-digit tax
    // number is person kind 2, an 11-digit one kind 1.
    EXPECT_EQ(marco("DocDiver.txt"),
        registros({ QStringLiteral("10010201") + d(QStringLiteral("7"), 10) + QStringLiteral("18032026")
            + e(QStringLiteral("11"), 10) + QStringLiteral("20262") + e(QStringLiteral("11222333000181"), 14)
            + e(QStringLiteral("PAPELARIA LTDA"), 100) + e(QStringLiteral("PAGAMENTO DO RECIBO"), 200) + b(50)
            + QStringLiteral("18032026") + QStringLiteral("0000000000150000") + QStringLiteral("2026030201") + zero }));
    // The records are in order of commitment: 3, 7 and 8. The first joins parcels 2 and 3, both
    // under order 13, into 7500.50. Its supplier has a null tax number, which gives person kind 1
    // and an empty number field. Order 13 has no row in ORDPAG and still makes a process, whereas
    // DocDiver.txt takes its description from the row of order 11. Commitments 1234567 and 2 have
    // no apportionment in database 1 and so are absent.
    EXPECT_EQ(marco("Processo.txt"),
        registros({
            QStringLiteral("10010201") + d(QStringLiteral("3"), 10) + QStringLiteral("15032026")
                + e(QStringLiteral("13"), 20) + QStringLiteral("20261") + e(QString(), 20)
                + e(QStringLiteral("FOLHA"), 50) + b(50) + QStringLiteral("15032026")
                + QStringLiteral("0000000000750050") + QStringLiteral("2026030201") + zero,
            QStringLiteral("10010201") + d(QStringLiteral("7"), 10) + QStringLiteral("18032026")
                + e(QStringLiteral("11"), 20) + QStringLiteral("20262") + e(QStringLiteral("11222333000181"), 20)
                + e(QStringLiteral("PAPELARIA LTDA"), 50) + b(50) + QStringLiteral("18032026")
                + QStringLiteral("0000000000150000") + QStringLiteral("2026030201") + zero,
            QStringLiteral("10010201") + d(QStringLiteral("8"), 10) + QStringLiteral("19032026")
                + e(QStringLiteral("12"), 20) + QStringLiteral("20261") + e(QStringLiteral("12345678900"), 20)
                + e(QStringLiteral("JOSE"), 50) + b(50) + QStringLiteral("19032026")
                + QStringLiteral("0000000000025000") + QStringLiteral("2026030201") + zero,
        }));
}
