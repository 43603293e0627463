// The graph windows open now, for tests that press Graph and count or close
// what it made.
#pragma once

#include <QGuiApplication>
#include <QWindow>
#include <vector>

#include "graph_window.h"

namespace testsupport {

inline std::vector<TfrmGL*> GraphWindows() {
  std::vector<TfrmGL*> windows;
  for (QWindow* window : QGuiApplication::topLevelWindows())
    if (auto* graph = dynamic_cast<TfrmGL*>(window)) windows.push_back(graph);
  return windows;
}

}  // namespace testsupport
