// The publisher splash pages (screen -2).
#pragma once

int screenVurkPrepare(int page);
int screenVurkShow();
