#pragma once
// The widgets an entry or graph screen's header names only by pointer, declared once here so that
// a screen's header lists only what it adds.
class MaskEdit;
class QButtonGroup;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPrinter;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
