#include "app/startup.h"

int main() { return veldras::app::Main(); }
