// The look of a CobID grid: the "N" column and five data columns at their
// widths, fixed row height, spreadsheet selection, the kinds' drop-down editor.
#pragma once

class CobID_Model;
class QTableView;
class QWidget;

// A grid named `name` on page over model, its delegate a CobID_Delegate.
QTableView* Make_CobID_Grid(QWidget* page, const char* name, CobID_Model* model);
