#pragma once

// Makes the game screens Form1 and frmAllStar known by their names.
void RegisterGameForms();
