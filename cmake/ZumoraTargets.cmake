# Helpers that let each folder grow without anyone editing a shared list of files.

# zumora_tool(NAME SOURCES...): an executable in bin/ linked with the engine and the game.
function(zumora_tool name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE zumora_game engine)
endfunction()
