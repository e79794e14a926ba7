# Runs PROGRAMM and writes its standard output to AUSGABE; fails when the
# program does.
#   cmake -DPROGRAMM=<path> -DAUSGABE=<file> -P mitschreiben.cmake
execute_process(COMMAND "${PROGRAMM}" OUTPUT_FILE "${AUSGABE}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAMM} failed: ${status}")
endif()
