// The help dialog (447): five pages of text and small board diagrams.
#pragma once

// One diagram: a 3x3 piece of board whose middle cell is centred at (x, y).
// Cells 1 to 9 run row by row from the top left; a value of 0 draws nothing.
struct THelpDiagram {
    int x = 0, y = 0;
    // The item picture on each cell.
    int item[9] = {};
    // 1 marks the cell as selected.
    int mark[9] = {};
    // 1 moss on the cell; above 1 the glow picture of that number.
    int moss[9] = {};
    // The arrow picture in each of the twelve places between two cells.
    int arrow[12] = {};
    // The cell 1 to 9 the pointing hand points at; 0 none.
    int hand = 0;
};

int popup_help();
// Draws one diagram with the board's item, moss, mark and arrow pictures.
int draw_help_diagram(const THelpDiagram& d);
