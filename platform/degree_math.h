// DegreeMath: angles in degrees, computed in double.
#pragma once

double sinDeg(double deg);
double cosDeg(double deg);
double asinDeg(double v);
