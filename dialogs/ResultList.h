#pragma once
// The three-column list of the modeless result windows (problems, find results): one selectable row
// per item, the first two columns as wide as their contents, the last taking the rest.

#include <QHeaderView>
#include <QStringList>
#include <QTreeWidget>

inline QTreeWidget* NewResultList(QWidget* parent, const char* objectName, const QStringList& headers) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(objectName);
  list->setColumnCount(3);
  list->setHeaderLabels(headers);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  list->header()->setStretchLastSection(true);
  return list;
}
