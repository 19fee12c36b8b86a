#include "MainPage.h"

bool MainPage::soundVolume = true;
bool isRevordShone = false;
