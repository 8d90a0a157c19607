// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Every id the program's resources use: menu and tool-bar commands, the direct selection
// commands, resource and template ids, control ids of the panels and dialogs, and the view's
// timer ids. The values are fixed: the pages, panels and tests all refer to them.
#pragma once

#include <array>

// --- Menu and tool-bar commands ------------------------------------------------------------
constexpr int ID_SELECT_NEW = 32816;       // "Select New Simulation..."
constexpr int ID_SELECT_PREVIOUS = 32824;  // "Select Previous Simulation"
constexpr int ID_RESTART = 57600;          // "Restart Simulation" (the new-document command)
constexpr int ID_SPEED_STOP = 32778;
constexpr int ID_SPEED_SLOW = 32779;
constexpr int ID_SPEED_NORMAL = 32780;
constexpr int ID_SPEED_FAST = 32781;
constexpr int ID_TEMP_STEP_DOWN = 32782;
constexpr int ID_TEMP_STEP_UP = 32783;
constexpr int ID_TEMP_COOL_SLOWLY = 32784;
constexpr int ID_TEMP_HEAT_SLOWLY = 32785;
constexpr int ID_SOUND_EFFECTS = 32804;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_COPY_IMAGE = 32818;        // "Copy Image to Clipboard..."
constexpr int ID_VIEW_THERMOMETER = 32798;  // shows or hides the thermometer bar
constexpr int ID_VIEW_CONTROLS = 32799;     // shows or hides the tool bar
constexpr int ID_REVERSE_CONTRAST = 32786;
constexpr int ID_SPHERES_3D = 32791;
constexpr int ID_PARTICLE_KEY = 32823;  // "Show Particle Key"
constexpr int ID_LABEL_PARTICLES = 32822;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_LINK_TO_WEBSITE = 32817;
// For the lesson: the projector's whole screen and the graph of counts over time.
constexpr int ID_VIEW_FULL_SCREEN = 32830;
constexpr int ID_VIEW_GRAPH = 32831;  // shows or hides the graph panel
// The graph panel's own buttons.
constexpr int ID_GRAPH_COPY = 32832;
constexpr int ID_GRAPH_SAVE_CSV = 32833;

// --- Direct selection commands --------------------------------------------------------------
// No menu item or button issues these; each selects one program.
constexpr int ID_SELECT_STATES = 32771;        // program 101, Changes of State
constexpr int ID_SELECT_DIFFUSION = 32772;     // 102
constexpr int ID_SELECT_DECAY = 32775;         // 103, Radioactive Decay
constexpr int ID_SELECT_REACTION = 32773;      // 104, Simple Reaction
constexpr int ID_SELECT_FOIL = 32774;          // 105, Rutherford's Foil
constexpr int ID_SELECT_DISSOLUTION = 32788;   // 106
constexpr int ID_SELECT_DIATOMIC = 32792;      // 107, Diatomic Reaction
constexpr int ID_SELECT_ELECTROLYSIS = 32790;  // 108
constexpr int ID_SELECT_BURN = 32793;          // 109, Carbon and Oxygen Reaction
constexpr int ID_SELECT_BURN2 = 32801;         // 110, Metal and Oxygen Reaction
constexpr int ID_SELECT_DIGESTION = 32802;     // 111
constexpr int ID_SELECT_BROWNIAN = 32805;      // 112, Brownian Motion
constexpr int ID_SELECT_SOLIDS = 32808;        // 113, Two Solids Reaction
constexpr int ID_SELECT_AIR = 32806;           // 114, Mixture of Air
constexpr int ID_SELECT_OIL = 32807;           // 115, Mixture of Alkanes
constexpr int ID_SELECT_POLY = 32810;          // 116, Polythene Formation

struct DirectSelection {
  int command;
  int programId;
};

constexpr std::array<DirectSelection, 16> kDirectSelections = {{
    {ID_SELECT_STATES, 101},
    {ID_SELECT_DIFFUSION, 102},
    {ID_SELECT_DECAY, 103},
    {ID_SELECT_REACTION, 104},
    {ID_SELECT_FOIL, 105},
    {ID_SELECT_DISSOLUTION, 106},
    {ID_SELECT_DIATOMIC, 107},
    {ID_SELECT_ELECTROLYSIS, 108},
    {ID_SELECT_BURN, 109},
    {ID_SELECT_BURN2, 110},
    {ID_SELECT_DIGESTION, 111},
    {ID_SELECT_BROWNIAN, 112},
    {ID_SELECT_SOLIDS, 113},
    {ID_SELECT_AIR, 114},
    {ID_SELECT_OIL, 115},
    {ID_SELECT_POLY, 116},
}};

// --- Resources ------------------------------------------------------------------------------
constexpr int IDR_MAINFRAME = 127;  // menu, icon and title
constexpr int IDR_TOOLBAR = 129;    // tool bar (also its control id)
constexpr int IDB_TOOLBAR = 129;    // the tool bar's glyphs
constexpr int IDB_THERMOMETER = 130;
constexpr int IDB_DECAY_COUNT = 137;      // Radioactive Decay's counter picture
constexpr int IDB_REACTION_COUNTS = 143;  // Simple Reaction's counter picture
constexpr int IDB_DIATOMIC_COUNTS = 144;  // Diatomic Reaction's counter picture

// --- Dialog bar and dialog templates (a bar's id equals its template's) ---------------------
constexpr int IDD_THERMOMETER = 103;
constexpr int IDD_DIFFUSION = 104;
constexpr int IDD_STATES = 105;
constexpr int IDD_REACTION = 106;
constexpr int IDD_FOIL = 107;
constexpr int IDD_DECAY = 108;
constexpr int IDD_ELECTROLYSIS = 109;
constexpr int IDD_DIGESTION = 110;
constexpr int IDD_DIATOMIC = 111;
constexpr int IDD_BURN = 112;   // Carbon and Oxygen Reaction
constexpr int IDD_BURN2 = 113;  // Metal and Oxygen Reaction
constexpr int IDD_DISSOLUTION = 114;
constexpr int IDD_SELECT = 149;          // the chooser
constexpr int IDD_MOLECULE_COUNT = 150;  // the molecular gases
constexpr int IDD_ABOUT = 151;
constexpr int IDD_POLYMER = 152;  // Polymerisation
constexpr int IDD_ATOM = 153;     // Electron Structure
constexpr int IDD_GASES = 154;
constexpr int IDD_FISSION = 155;
constexpr int IDD_COPY = 156;
constexpr int IDD_INSET_BAR = 157;

// --- Control ids ----------------------------------------------------------------------------
constexpr int IDC_STATIC = -1;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Thermometer bar.
constexpr int IDC_THERMOMETER = 1008;

// Diffusion: proportion of red particles.
constexpr int IDC_RED_5 = 1023;
constexpr int IDC_RED_10 = 1029;
constexpr int IDC_RED_25 = 1054;
constexpr int IDC_RED_50 = 1031;

// Changes of State.
constexpr int IDC_CRYSTAL_2X2 = 1035;
constexpr int IDC_CRYSTAL_3X3 = 1036;
constexpr int IDC_CRYSTAL_4X4 = 1037;
constexpr int IDC_CRYSTAL_5X5 = 1030;
constexpr int IDC_CRYSTAL_6X6 = 1039;
constexpr int IDC_CRYSTAL_7X7 = 1040;
constexpr int IDC_BOX_NONE = 1067;
constexpr int IDC_BOX_BEAKER = 1068;
constexpr int IDC_BOX_OPEN = 1069;
constexpr int IDC_BOX_SEALED = 1070;
constexpr int IDC_GRAVITY = 1006;
constexpr int IDC_TWO_COLOURS = 1007;
constexpr int IDC_DRAW_BONDS = 1010;

// "Zero" to "High": Simple Reaction's concentration and Electrolysis's ion concentration
// share these four ids; the handler looks at the current program.
constexpr int IDC_LEVEL_ZERO = 1013;
constexpr int IDC_LEVEL_LOW = 1014;
constexpr int IDC_LEVEL_MEDIUM = 1015;
constexpr int IDC_LEVEL_HIGH = 1016;

// Simple Reaction.
constexpr int IDC_REACTION_COUNTS = 1021;
constexpr int IDC_BARRIER_ZERO = 1017;
constexpr int IDC_BARRIER_LOW = 1018;
constexpr int IDC_BARRIER_MEDIUM = 1019;
constexpr int IDC_BARRIER_HIGH = 1020;
constexpr int IDC_SOLVENT = 1024;

// Rutherford's Foil.
constexpr int IDC_MODEL_SOLID = 1025;
constexpr int IDC_MODEL_PLANETARY = 1026;
constexpr int IDC_INTENSITY_ZERO = 1063;
constexpr int IDC_INTENSITY_LOW = 1064;
constexpr int IDC_INTENSITY_MEDIUM = 1065;
constexpr int IDC_INTENSITY_HIGH = 1066;

// Radioactive Decay.
constexpr int IDC_DECAY_COUNT = 1028;
constexpr int IDC_SHOW_TIMER = 1032;
constexpr int IDC_STOP_AT_HALF = 1027;

// Electrolysis (its ion concentration uses IDC_LEVEL_*).
constexpr int IDC_METAL_LEFT = 1034;
constexpr int IDC_METAL_RIGHT = 1041;

// Digestion.
constexpr int IDC_MIX_MONOMERS = 1042;
constexpr int IDC_MIX_POLYMERS = 1043;
constexpr int IDC_MIX_BOTH = 1044;
constexpr int IDC_ENZYMES = 1045;
constexpr int IDC_MEMBRANE = 1046;
constexpr int IDC_OPEN_ENDED = 1048;

// Diatomic Reaction.
constexpr int IDC_DIATOMIC_COUNTS = 1021;
constexpr int IDC_XS_WHITE = 1047;
constexpr int IDC_XS_GREEN = 1050;
constexpr int IDC_DIATOMIC_EQUIMOLAR = 1051;
constexpr int IDC_BIMOLECULAR = 1049;
constexpr int IDC_EQUILIBRIUM = 1055;
constexpr int IDC_RADICAL = 1052;
constexpr int IDC_SPLIT_MOLECULE = 1053;

// Carbon and Oxygen Reaction.
constexpr int IDC_BURN_XS_OXYGEN = 1057;
constexpr int IDC_BURN_XS_CARBON = 1060;
constexpr int IDC_BURN_EQUIMOLAR = 1058;

// Metal and Oxygen Reaction.
constexpr int IDC_BURN2_XS_OXYGEN = 1061;
constexpr int IDC_BURN2_XS_METAL = 1059;
constexpr int IDC_BURN2_EQUIMOLAR = 1062;

// Dissolution.
constexpr int IDC_SOLUTE_MOLECULAR = 1075;
constexpr int IDC_SOLUTE_IONIC = 1076;
constexpr int IDC_EVAPORATE = 1077;

// Molecule Count (the molecular gases).
constexpr int IDC_COUNT_0 = 1089;
constexpr int IDC_COUNT_1 = 1093;
constexpr int IDC_COUNT_2 = 1090;
constexpr int IDC_COUNT_3 = 1094;
constexpr int IDC_COUNT_4 = 1091;
constexpr int IDC_COUNT_5 = 1095;
constexpr int IDC_COUNT_10 = 1092;
constexpr int IDC_COUNT_15 = 1096;

// Polymerisation.
constexpr int IDC_ONE_MONOMER = 1098;
constexpr int IDC_TWO_MONOMERS = 1099;

// Electron Structure.
constexpr int IDC_Z_DOWN = 1101;
constexpr int IDC_Z_TEXT = 1105;
constexpr int IDC_Z_UP = 1100;
constexpr int IDC_ELECTRONS_DOWN = 1103;
constexpr int IDC_ELECTRONS_TEXT = 1104;
constexpr int IDC_ELECTRONS_UP = 1102;
constexpr int IDC_SHOW_NAME = 1106;
constexpr int IDC_SHOW_CONFIGURATION = 1107;
constexpr int IDC_SHOW_ORBITALS = 1119;

// Gases: external pressure.
constexpr int IDC_PRESSURE_0_5 = 1111;
constexpr int IDC_PRESSURE_1_0 = 1108;
constexpr int IDC_PRESSURE_2_0 = 1109;
constexpr int IDC_PRESSURE_3_0 = 1110;

// Nuclear Fission.
constexpr int IDC_FIRE_NEUTRON = 1112;

// Chooser and About: the HTML view.
constexpr int IDC_BROWSER = 1088;

// Copy dialog.
constexpr int IDC_SIZE_SMALL = 1113;
constexpr int IDC_SIZE_MEDIUM = 1114;
constexpr int IDC_SIZE_LARGE = 1115;
constexpr int IDC_SIZE_HUGE = 1116;
constexpr int IDC_COPY_SPHERES_3D = 1117;
constexpr int IDC_COPY_REVERSE_CONTRAST = 1118;

// --- The view's timers ----------------------------------------------------------------------
constexpr int ID_TIMER_ANIMATION = 1001;  // one animation tick, period 0
constexpr int ID_TIMER_COOL = 1003;       // "Cool Down Slowly", 1000 ms
constexpr int ID_TIMER_HEAT = 1004;       // "Heat Up Slowly", 1000 ms
constexpr int ID_TIMER_RESUME = 1005;     // restarts the animation 50 ms after a pause
