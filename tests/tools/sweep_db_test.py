#!/usr/bin/env python3
"""The forms of the database-number clause that scripts/sweep-db finds, and what it removes for each."""

import importlib.machinery
import importlib.util
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing is written beside the script

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "sweep-db")
loader = importlib.machinery.SourceFileLoader("sweep_db", SCRIPT)
definition = importlib.util.spec_from_loader("sweep_db", loader)
sweep = importlib.util.module_from_spec(definition)
loader.exec_module(sweep)


def sites(text):
    return sweep.sites_of("src/x.cpp", text)


class Forms(unittest.TestCase):
    def test_comparisons_in_lower_case_are_sites(self):
        text = 'q.setSql(QStringLiteral("select a.* from despes a join desdis b on b.db=a.db and B.DB = :DB"));\n'
        found = sites(text)
        self.assertEqual([s.key() for s in found], ["b.db=a.db", "B.DB = :DB"])
        self.assertIn("on (b.db=a.db OR 1 = 1) and B.DB", found[0].changed(text))

    def test_each_pass_of_a_loop_counted_between_constants_is_a_site(self):
        text = ('constexpr int anos = 3;\n'
                'void f(QString &s) {\n'
                '    for (int ano = 1; ano <= anos; ++ano) {\n'
                '        s += QStringLiteral(" AND C.DB = :DB");\n'
                '    }\n'
                '    for (int i = 0; i < n; ++i)\n'
                '        s += QStringLiteral(" AND D.DB = :DB");\n'
                '}\n')
        found = sites(text)
        self.assertEqual([s.key() for s in found],
                         ["C.DB = :DB @ ano = 1", "C.DB = :DB @ ano = 2", "C.DB = :DB @ ano = 3", "D.DB = :DB"])
        changed = found[1].changed(text)
        self.assertIn("if (sweepPassOfTheLoop++ == 1) {", changed)
        self.assertEqual(changed.count("(C.DB = :DB OR 1 = 1)"), 1)

    def test_a_clause_in_a_helper_is_a_site_for_each_statement_that_uses_it(self):
        text = ('QString M::filtro() const\n'
                '{\n'
                '    return QStringLiteral(" JOIN C ON C.X = A.X"\n'
                '                          " AND C.DB = A.DB") + core::databaseFilter(m_dm, u"C"_s, u"AND"_s);\n'
                '}\n'
                'void M::um() { abre(QStringLiteral("SELECT * FROM A") + filtro()); }\n'
                'void M::dois() { abre(QStringLiteral("SELECT * FROM A") + filtro() + filtro()); }\n')
        found = sites(text)
        self.assertEqual([(s.key(), s.ordinal) for s in found],
                         [("C.DB = A.DB @ filtro() in um", 1), ("C.DB = A.DB @ filtro() in dois", 1),
                          ("C.DB = A.DB @ filtro() in dois", 2),
                          ('core::databaseFilter(m_dm, u"C"_s, u"AND"_s) @ filtro() in um', 1),
                          ('core::databaseFilter(m_dm, u"C"_s, u"AND"_s) @ filtro() in dois', 1),
                          ('core::databaseFilter(m_dm, u"C"_s, u"AND"_s) @ filtro() in dois', 2)])
        # The second statement's first call only runs with the flag set; the literal is split around the clause.
        changed = found[1].changed(text)
        self.assertTrue(changed.startswith("[[maybe_unused]] static bool sweepInTheHelper = false;\n"))
        self.assertIn('return (QStringLiteral(" JOIN C ON C.X = A.X"\n                          " AND ") + '
                      '(sweepInTheHelper ? QStringLiteral("(C.DB = A.DB OR 1 = 1)") : QStringLiteral("C.DB = A.DB"))'
                      ' + QStringLiteral(""))', changed)
        self.assertIn('void M::um() { abre(QStringLiteral("SELECT * FROM A") + filtro()); }', changed)
        self.assertIn('+ [&]() -> decltype(auto) { struct SweepReset { ~SweepReset() { sweepInTheHelper = false; } }'
                      ' reset; sweepInTheHelper = true; return filtro(); }() + filtro()); }', changed)
        call = found[3].changed(text)
        self.assertIn('(sweepInTheHelper ? (sizeof(core::databaseFilter(m_dm, u"C"_s, u"AND"_s)) ? QString() : '
                      'QString()) : QString(core::databaseFilter(m_dm, u"C"_s, u"AND"_s)))', call)

    def test_the_clause_functions_own_definitions_stay_one_site(self):
        text = ('QString T::FiltroDB(const QString &a, const QString &c) { return databaseFilter(*m, a, c); }\n'
                'void T::um() { q(FiltroDB(u"A"_s, u"AND"_s)); }\n'
                'void T::dois() { q(FiltroDB(u"B"_s, u"AND"_s)); }\n')
        self.assertEqual([s.key() for s in sites(text)],
                         ["databaseFilter(*m, a, c)", 'FiltroDB(u"A"_s, u"AND"_s)', 'FiltroDB(u"B"_s, u"AND"_s)'])

    def test_the_number_written_looked_up_and_keyed_on(self):
        cases = [
            ('void f() { d.fieldByName(QStringLiteral("DB")).setAsInteger(m_dm.CadCli->GetDB()); }\n',
             'written DB fieldByName(QStringLiteral("DB")).setAsInteger(m_dm.CadCli->GetDB())',
             'setAsInteger(1000 + (m_dm.CadCli->GetDB()))'),
            ('void f() { d.fieldByName(u"DB"_s).setValue(FDB); }\n', 'written DB fieldByName(u"DB"_s).setValue(FDB)',
             'setValue(platform::data::Value(1000 + platform::data::Value(FDB).toInt()))'),
            ('void f() { c.execSql(s, { Value(k), Value(m_dm.CadCli->GetDB()) }); }\n',
             'written DB Value(m_dm.CadCli->GetDB())', 'Value(1000 + (m_dm.CadCli->GetDB()))'),
            ('void f() { d.locate(QStringLiteral("DB;CONTA"), { r.fieldValue(u"DB"_s), conta }); }\n',
             'locate by DB;CONTA', 'd.locate(QStringLiteral("CONTA"), { conta });'),
            ('void f() { for (auto &c : campos) c.setProviderFlags(c.name == u"DB" ? InKey : None); }\n',
             'key field == u"DB"', 'c.name == u"DB, not a key"'),
            ('void f() { chaves << QStringLiteral("DB");\n for (auto &c : campos) c.flags |= InKey; }\n',
             'key field << QStringLiteral("DB")', 'chaves .detach();'),
            ('void f() { for (const char *k : { "DB", "EMPRESA" }) campo(k).setProviderFlags(InKey); }\n',
             'key field "DB" in a list', ': {  "EMPRESA" })'),
            ('void f() { QStringList chaves = k;\n chaves << QStringLiteral("DB");\n'
             ' if (d.locate(chaves.join(u\';\'), v)) d.edit(); }\n',
             'locate key << QStringLiteral("DB")', 'chaves .detach();'),
        ]
        for text, key, removed in cases:
            with self.subTest(key):
                found = [s for s in sites(text) if s.key() == key]
                self.assertEqual(len(found), 1, [s.key() for s in sites(text)])
                self.assertIn(removed, found[0].changed(text))
        # DB compared where no key is made is not a site.
        self.assertEqual(sites('void f()\n{\n    if (nome == u"DB")\n        c.setVisible(false);\n\n'
                               '    c.flags |= InKey;\n}\n'), [])



class Switched(unittest.TestCase):
    TEXT = ('QString M::filtro() const { return QStringLiteral(" AND C.DB = A.DB AND D.DB = :DB"); }\n'
            'void M::um() { abre(QStringLiteral("SELECT * FROM A") + filtro()); }\n'
            'void M::dois() { abre(u"SELECT * FROM B WHERE B.DB = :DB"_s + filtro()); }\n'
            'void M::tres() { for (const char *t : { "X", "Y" }) abre(core::databaseFilter(m_dm, t)); }\n'
            'void M::quatro() { abre(QString::fromLatin1("SELECT * FROM E WHERE E.DB = :DB")); }\n')

    def test_each_site_has_its_own_switch_and_the_unswitchable_keep_their_text(self):
        found = sites(self.TEXT)
        text, switched = sweep.switched_source("src/x.cpp", self.TEXT, found)
        keys = [found[i].key() for i in sorted(switched)]
        self.assertEqual(len(found), 8)
        self.assertNotIn("E.DB = :DB", keys)  # a literal of another kind: swept by a rebuild
        self.assertIn("E.DB = :DB", text)
        self.assertEqual(len(switched), 7)
        self.assertTrue(text.startswith("// Written by scripts/sweep-db"))
        self.assertIn('const char *file = "src/x.cpp|";', text)
        # Both clauses of the helper's literal, each for either call; the other literal and each pass of the loop.
        self.assertIn('(QStringLiteral(" AND ") + ([] { bool on = false; on = (sweepActive[0] && sweepOn(0)) || on;'
                      ' on = (sweepActive[1] && sweepOn(1)) || on; return on; }() ? QStringLiteral("(C.DB = A.DB OR'
                      ' 1 = 1)") : QStringLiteral("C.DB = A.DB")) + QStringLiteral(" AND ") + ', text)
        self.assertIn('[&]() -> decltype(auto) { SweepCall sweepGuard(0); return filtro(); }()', text)
        self.assertIn('(u"SELECT * FROM B WHERE "_s + (sweepOn(4) ? u"(B.DB = :DB OR 1 = 1)"_s : u"B.DB = :DB"_s)'
                      ' + u""_s)', text)
        self.assertIn('[[maybe_unused]] int sweepPass0 = -1;\n', text)
        self.assertIn('{ sweepPass0 = -1; for (const char *t : { "X", "Y" }) { ++sweepPass0; abre((sweepPass(5,'
                      ' 2, sweepPass0) ? (sizeof(core::databaseFilter(m_dm, t)) ? QString() : QString()) :'
                      ' QString(core::databaseFilter(m_dm, t)))); } }', text)

    def test_the_trace_gives_each_site_the_cases_that_evaluated_it(self):
        log = ("[----------] 2 tests from Uma\n"
               "\n@@sweep-site src/x.cpp|3\n"
               "[ RUN      ] Uma.Primeira\n"
               "\n@@sweep-site src/x.cpp|1\n"
               "[       OK ] Uma.Primeira (3 ms)\n"
               "[ RUN      ] Uma.Segunda\n"
               "@@sweep-site src/x.cpp|2\n"
               "[  FAILED  ] Uma.Segunda (3 ms)\n")
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "trace.log")
            with open(path, "w", encoding="utf-8") as stream:
                stream.write(log)
            cases = [("/t/p", "Uma.Primeira", None), ("/t/p", "Uma.Segunda", None), ("/t/p", "Outra.Caso", None)]
            evaluated = sweep.read_trace([(path, "/t/p", None)], cases, "/t")
        self.assertEqual(evaluated, {("src/x.cpp", 1): {("/p", "Uma.Primeira", None)},
                                     ("src/x.cpp", 2): {("/p", "Uma.Segunda", None)},
                                     ("src/x.cpp", 3): {("/p", "Uma.Primeira", None), ("/p", "Uma.Segunda", None)}})

if __name__ == "__main__":
    unittest.main()
