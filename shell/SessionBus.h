#pragma once
// The D-Bus session bus, connected while the window is being built.

// Starts connecting to the session bus on a worker thread and returns at
// once. Qt's accessibility bridge connects to that bus at the first
// accessibility event, while the main window is still being built, and its
// main thread would wait there for the bus daemon to answer; connected
// beforehand, the connection is ready when the bridge asks. Without a
// session bus address it does nothing (no bus daemon is autolaunched).
// Call it once a QApplication exists.
void connectSessionBusInBackground();
