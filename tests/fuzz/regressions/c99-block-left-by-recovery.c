// options: -std=zeb99 -Wall
n(){while((I()))if('')'''';}
