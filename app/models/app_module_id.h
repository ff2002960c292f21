#pragma once

// The four entries of the main menu.
enum class AppModuleId { quiz, aufgaben, tools, kurse };
