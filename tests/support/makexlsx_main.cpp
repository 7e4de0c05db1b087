// Writes the .xlsx a test describes on standard input (see xlsxfixture.h). A process of its own: the spreadsheet
// writer carries its own copy of the zip routines, whose names clash with those of the zip library the program links.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <xlsxwriter.h>

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    lxw_workbook_options options {};
    options.constant_memory = std::strcmp(argv[2], "inline") == 0 ? LXW_TRUE : LXW_FALSE;
    lxw_workbook *workbook = workbook_new_opt(argv[1], &options);
    if (!workbook)
        return 1;
    lxw_format *dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    lxw_worksheet *sheet = nullptr;
    // Lines: "S" starts a sheet; "C<TAB>row<TAB>column<TAB>kind<TAB>value" writes a cell (kind s, n, d yyyy-mm-dd
    // or f, a formula).
    char line[4096];
    while (std::fgets(line, sizeof line, stdin)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if (text == "S") {
            sheet = workbook_add_worksheet(workbook, nullptr);
            continue;
        }
        if (!sheet || text.rfind("C\t", 0) != 0)
            continue;
        const std::size_t a = text.find('\t', 2), b = text.find('\t', a + 1), c = text.find('\t', b + 1);
        const auto row = lxw_row_t(std::atoi(text.substr(2, a - 2).c_str()));
        const auto column = lxw_col_t(std::atoi(text.substr(a + 1, b - a - 1).c_str()));
        const char kind = text.at(b + 1);
        const std::string value = text.substr(c + 1);
        if (kind == 's')
            worksheet_write_string(sheet, row, column, value.c_str(), nullptr);
        else if (kind == 'f')
            worksheet_write_formula(sheet, row, column, value.c_str(), nullptr);
        else if (kind == 'n')
            worksheet_write_number(sheet, row, column, std::strtod(value.c_str(), nullptr), nullptr);
        else if (kind == 'd') {
            lxw_datetime moment { std::atoi(value.substr(0, 4).c_str()), std::atoi(value.substr(5, 2).c_str()),
                std::atoi(value.substr(8, 2).c_str()), 0, 0, 0 };
            worksheet_write_datetime(sheet, row, column, &moment, dateFormat);
        }
    }
    return workbook_close(workbook) == LXW_NO_ERROR ? 0 : 1;
}
