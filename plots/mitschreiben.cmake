# Runs PROGRAMM with the blank-separated ARGUMENTE (optional) and writes its
# standard output to AUSGABE; fails when the program does.
#   cmake -DPROGRAMM=<path> [-DARGUMENTE="<args>"] -DAUSGABE=<file> -P mitschreiben.cmake
separate_arguments(argumente UNIX_COMMAND "${ARGUMENTE}")
execute_process(COMMAND "${PROGRAMM}" ${argumente} OUTPUT_FILE "${AUSGABE}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAMM} failed: ${status}")
endif()
